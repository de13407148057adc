// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/geo/gdal_session.hpp"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace tarvelo {

GdalSession::GdalSession() {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
}

GdalSession::~GdalSession() { CPLPopErrorHandler(); }

std::string GdalSession::memoryFileName(const std::string& extension) {
    static std::atomic<unsigned long> next{0};
    return "/vsimem/tarvelo-" + std::to_string(next++) + "." + extension;
}

void GdalSession::fail(const std::string& what) {
    const std::string message = CPLGetLastErrorMsg();
    throw std::runtime_error(what + (message.empty() ? "" : ": " + message));
}

std::string takeMemoryFile(const std::string& name) {
    vsi_l_offset length = 0;
    GByte* data = VSIGetMemFileBuffer(name.c_str(), &length, TRUE);
    if (data == nullptr) GdalSession::fail("cannot read back the file GDAL wrote");
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    CPLFree(data);
    return bytes;
}

}  // namespace tarvelo
