// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/country_places.hpp"

#include <filesystem>
#include <mutex>
#include <optional>

#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

constexpr std::string_view kFileName = "cty.dat";

// The file named, and how messages say where it was named.
struct NamedFile {
    std::string path;
    std::string where;
};

class CountryFileSource : public CountryPlaces {
public:
    CountryFileSource(std::optional<NamedFile> named, std::vector<std::string> usual, FileReader read,
                      std::ostream& err)
        : named_(std::move(named)), usual_(std::move(usual)), read_(std::move(read)), err_(err) {}

    // The server's threads may ask at once; the file is read by the first.
    const CountryFile& countries() const override {
        const std::lock_guard lock(reading_);
        if (!file_) file_ = readFile(found());
        return *file_;
    }

    const CountryFile* countriesIfThere() const override {
        {
            const std::lock_guard lock(reading_);
            if (file_) return &*file_;
        }
        const std::optional<NamedFile> file = named_ ? named_ : firstUsual();
        if (!file || !std::filesystem::is_regular_file(file->path)) return nullptr;
        return &countries();
    }

    void note(const std::string& line) const override { reportLine(err_, "tarvelo", line); }

private:
    std::optional<NamedFile> firstUsual() const {
        for (const std::string& path : usual_)
            if (std::filesystem::exists(path)) return NamedFile{path, path};
        return std::nullopt;
    }

    NamedFile found() const {
        if (named_) return *named_;
        if (std::optional<NamedFile> usual = firstUsual()) return *usual;
        std::string places;
        for (const std::string& path : usual_) places += (places.empty() ? "" : ", ") + path;
        throw UsageError("dx: needs a country file (cty.dat): give --cty FILE or [places] cty in the configuration; "
                         "none is in " + places);
    }

    // A file that is not there is a mistake of what was written, as a
    // location would be.
    CountryFile readFile(const NamedFile& file) const {
        std::string text;
        try {
            text = read_(file.where, file.path, "the country file");
        } catch (const SystemRefusal& refusal) {
            throw UsageError(refusal.what());
        }
        return readCountryFile(text, file.path);
    }

    std::optional<NamedFile> named_;
    std::vector<std::string> usual_;
    FileReader read_;
    std::ostream& err_;
    mutable std::mutex reading_;
    mutable std::optional<CountryFile> file_;
};

std::optional<NamedFile> namedFile(const CommandContext& context) {
    if (context.countryFileOption) return NamedFile{*context.countryFileOption, "--cty \"" + *context.countryFileOption + "\""};
    if (context.countryFile.empty()) return std::nullopt;
    const std::string path = configuredFilePath(context.countryFile, context);
    return NamedFile{path, context.configurationFile + ": [places] cty \"" + path + "\""};
}

}  // namespace

std::vector<std::string> usualCountryFiles(const ConfigEnvironment& environment) {
    std::vector<std::string> files;
    const std::string name(kFileName);
    if (environment.xdgDataHome) files.push_back(*environment.xdgDataHome + "/tarvelo/" + name);
    else if (environment.home) files.push_back(*environment.home + "/.local/share/tarvelo/" + name);
    if (environment.home) files.push_back(*environment.home + "/.local/share/WSJT-X/" + name);
    for (const char* folder : {"/usr/local/share/tarvelo/", "/usr/share/tarvelo/", "/usr/share/tlf/"})
        files.push_back(folder + name);
    return files;
}

std::shared_ptr<const CountryPlaces> countryPlaces(const CommandContext& context, std::ostream& err) {
    return std::make_shared<CountryFileSource>(namedFile(context), usualCountryFiles(context.environment),
                                               context.readFile, err);
}

}  // namespace tarvelo
