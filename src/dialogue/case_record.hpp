// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of one prediction, filled by the case dialogue and read by the
// report and the model.

#include <string>
#include <string_view>

namespace tarvelo {

struct Site {
    std::string label;       // the place's name; the report header adds "From" or "To"
    float latitude = 0.0f;   // degrees, north positive
    float longitude = 0.0f;  // degrees, west positive, east negative
};

struct CaseRecord {
    Site transmitter;
    Site receiver;
    // The report header writes "From <transmitter>" and "To <receiver> ". A
    // destination may spell the word its own way (one built-in one writes
    // "TO"), and the point-to-point case has no blank after the name.
    std::string_view receiverWord = "To";
    bool blankAfterReceiver = true;
    float month = 1.0f;  // as typed, fractions kept
    float day = 1.0f;
    float sunspotNumber = 0.0f;
    bool hardCopy = false;
    bool flagOn = false;
    float flagFrequency = 0.0f;  // read only when flagOn
};

// The report header's labels of the two ends, as the dialogue's lines show
// them too: the words belong to the header, not to the places' names.
inline std::string transmitterLabel(std::string_view name) { return "From " + std::string(name); }

inline std::string receiverLabel(const CaseRecord& record) {
    return std::string(record.receiverWord) + " " + record.receiver.label + (record.blankAfterReceiver ? " " : "");
}

}  // namespace tarvelo
