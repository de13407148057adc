// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failing operation ends the program through the fatal-error report. Any
// layer raises it by throwing FatalFault; the program driver catches it once,
// shows the report and ends the program.

#include <cstdint>
#include <exception>

namespace tarvelo {

enum class ErrorCode : int {
    illegalFunctionCall = 5,
    overflow = 6,
    divisionByZero = 11,
    outOfStringSpace = 14,
    deviceTimeout = 24,
    deviceFault = 25,
    outOfPaper = 27,
    deviceUnavailable = 68,
};

// Shown as "UUUU:PPPP": the unit of the program that failed and the place
// inside it, so a report from the field names the failing operation.
struct FaultLocation {
    std::uint16_t unit = 0;
    std::uint16_t place = 0;
};

namespace fault_unit {
inline constexpr std::uint16_t screen = 0x0110;
inline constexpr std::uint16_t printer = 0x0120;
inline constexpr std::uint16_t numbers = 0x0130;
inline constexpr std::uint16_t lineInput = 0x0140;
inline constexpr std::uint16_t dialogue = 0x0230;
inline constexpr std::uint16_t geometry = 0x0310;
inline constexpr std::uint16_t model = 0x0410;
inline constexpr std::uint16_t report = 0x0510;
}  // namespace fault_unit

class FatalFault : public std::exception {
public:
    FatalFault(ErrorCode code, FaultLocation where) : code_(code), where_(where) {}
    ErrorCode code() const { return code_; }
    FaultLocation where() const { return where_; }
    const char* what() const noexcept override { return "fatal fault"; }

private:
    ErrorCode code_;
    FaultLocation where_;
};

[[noreturn]] inline void raiseFault(ErrorCode code, FaultLocation where) { throw FatalFault(code, where); }

}  // namespace tarvelo
