// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one keyboard reader: shows a prompt, lets the user type and edit one
// line, and converts it into the asked values, asking again until it does.

#include <string>
#include <string_view>
#include <utility>

#include "console/console.hpp"
#include "console/line_converter.hpp"
#include "console/line_editor.hpp"

namespace tarvelo {

// What Up, Down, Page Up and Page Down do while a line is typed: nothing
// (the editor refuses them), or move the screen's view back over the rows
// that scrolled off its top and forward again, as a pager does.
enum class ViewKeys { refused, scrollBack };

class LineInput {
public:
    explicit LineInput(Console& console) : console_(console) {}

    std::vector<Answer> inputLine(std::string_view prompt, std::span<const AnswerKind> kinds,
                                  ViewKeys viewKeys = ViewKeys::refused);
    float inputNumber(std::string_view prompt, ViewKeys viewKeys = ViewKeys::refused);
    std::pair<float, float> inputTwoNumbers(std::string_view prompt);
    std::string inputText(std::string_view prompt);

private:
    std::string typeLine(ViewKeys viewKeys);

    Console& console_;
    bool insertMode_ = false;
};

}  // namespace tarvelo
