#pragma once
// The values of one prediction, filled by the case dialogue and read by the
// report and the model.

#include <string>

namespace tarvelo {

struct Site {
    std::string label;       // header label, as shown in the report
    float latitude = 0.0f;   // degrees, north positive
    float longitude = 0.0f;  // degrees, west positive, east negative
};

struct CaseRecord {
    Site transmitter;
    Site receiver;
    float month = 1.0f;  // as typed, fractions kept
    float day = 1.0f;
    float sunspotNumber = 0.0f;
    bool hardCopy = false;
    bool flagOn = false;
    float flagFrequency = 0.0f;  // read only when flagOn
};

}  // namespace tarvelo
