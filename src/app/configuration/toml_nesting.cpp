// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration/toml_nesting.hpp"

#include <vector>

namespace tarvelo {

namespace {

// A walk over the text that keeps the nesting level at each character;
// strings and comments are passed over whole, so that their brackets,
// braces and dots count for nothing.
class NestingWalk {
public:
    NestingWalk(std::string_view text, std::size_t limit) : text_(text), limit_(limit) {}

    std::optional<std::size_t> deepestLine() {
        while (at_ < text_.size() && !tooDeep_) step();
        if (tooDeep_) return line_;
        return std::nullopt;
    }

private:
    struct Open {
        char bracket;       // '[' for an array, '{' for an inline table
        std::size_t level;  // the level of what it holds
    };

    void step() {
        const char c = text_[at_];
        if (c == '\n') {
            ++line_;
            ++at_;
            // A line ends a key's value unless an array goes on.
            if (open_.empty()) startKey();
            return;
        }
        if (c == '#') return skipComment();
        if (c == '"' || c == '\'') {
            if (readingKey_ && keyParts_ == 0) keyParts_ = 1;
            return skipString(c);
        }
        ++at_;
        if (readingKey_) return keyCharacter(c);
        valueCharacter(c);
    }

    void keyCharacter(char c) {
        if (c == '[' && keyParts_ == 0 && open_.empty()) return tableHeader();
        if (c == '=') {
            readingKey_ = false;
            valueLevel_ = baseLevel() + keyParts_;
            return;
        }
        if (c == '.') ++keyParts_;
        else if (c != ' ' && c != '\t' && c != '\r' && keyParts_ == 0) keyParts_ = 1;
        check(baseLevel() + keyParts_);
    }

    void valueCharacter(char c) {
        if (c == '[' || c == '{') {
            open_.push_back(Open{c, valueLevel_ + 1});
            check(open_.back().level);
            valueLevel_ = open_.back().level;
            if (c == '{') startKey();
        } else if ((c == ']' || c == '}') && !open_.empty()) {
            open_.pop_back();
            if (!open_.empty()) valueLevel_ = open_.back().level;
        } else if (c == ',' && !open_.empty()) {
            if (open_.back().bracket == '{') startKey();
            else valueLevel_ = open_.back().level;
        }
    }

    // "[a.b.c]" or "[[a.b]]", whose array is a level of its own; the keys
    // after it are below it.
    void tableHeader() {
        std::size_t level = 1;
        if (at_ < text_.size() && text_[at_] == '[') {
            ++level;
            ++at_;
        }
        while (at_ < text_.size() && text_[at_] != ']' && text_[at_] != '\n') {
            const char c = text_[at_];
            if (c == '"' || c == '\'') {
                skipString(c);
                continue;
            }
            if (c == '.') ++level;
            ++at_;
            if (check(level)) return;
        }
        headerLevel_ = level;
        // What follows on the line is no key.
        readingKey_ = false;
        valueLevel_ = level;
    }

    void skipComment() {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    }

    // A basic string ("..." with escapes) or a literal one ('...'), each on
    // one line, or its multi-line form between three quotes.
    void skipString(char quote) {
        const std::string_view three(quote == '"' ? "\"\"\"" : "'''");
        if (text_.substr(at_, 3) == three) {
            at_ += 3;
            while (at_ < text_.size() && text_.substr(at_, 3) != three) {
                if (text_[at_] == '\n') ++line_;
                at_ += escapeLength(quote);
            }
            at_ += 3;
            return;
        }
        ++at_;
        while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') at_ += escapeLength(quote);
        if (at_ < text_.size() && text_[at_] == quote) ++at_;
    }

    // A backslash in a basic string takes the next character with it, unless
    // that ends the line, which is counted.
    std::size_t escapeLength(char quote) const {
        const bool escape = quote == '"' && text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n';
        return escape ? 2 : 1;
    }

    void startKey() {
        readingKey_ = true;
        keyParts_ = 0;
    }

    std::size_t baseLevel() const { return open_.empty() ? headerLevel_ : open_.back().level; }

    bool check(std::size_t level) {
        if (level > limit_) tooDeep_ = true;
        return tooDeep_;
    }

    std::string_view text_;
    std::size_t limit_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::vector<Open> open_;
    std::size_t headerLevel_ = 0;
    std::size_t keyParts_ = 0;
    std::size_t valueLevel_ = 0;
    bool readingKey_ = true;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<std::size_t> lineNestedDeeperThan(std::string_view text, std::size_t limit) {
    return NestingWalk(text, limit).deepestLine();
}

}  // namespace tarvelo
