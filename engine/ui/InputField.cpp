#include "engine/ui/InputField.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine::ui {

namespace {
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t countChars(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (!continuation(c)) ++n;
    return n;
}

bool eraseLastChar(std::string& s) {
    if (s.empty()) return false;
    while (!s.empty() && continuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
    return true;
}

// The length of the well-formed UTF-8 character at the start of s, or 0 when the bytes there are
// not one (a stray continuation byte, a cut-off sequence, a byte no UTF-8 uses).
std::size_t characterLength(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!continuation(s[k])) return 0;
    return n;
}

}  // namespace

void InputField::appendLimited(std::string_view s) {
    std::size_t have = countChars(text_);
    // Whole, well-formed characters only: anything else is dropped, so the text counts the same
    // characters as it holds and never grows past the limit, whatever bytes are typed.
    while (!s.empty()) {
        const std::size_t n = characterLength(s);
        if (n == 0) {
            s.remove_prefix(1);
            continue;
        }
        if (characterLimit != 0 && have >= characterLimit) break;
        text_.append(s.substr(0, n));
        ++have;
        s.remove_prefix(n);
    }
}

void InputField::setText(std::string_view t) {
    text_.clear();
    appendLimited(t);
    showText();
}

void InputField::showText() {
    if (Text* label = textComponent.get()) label->setText(text_);
}

void InputField::activate() {
    if (focused_ || !canInteract()) return;
    UiModule::get().setFocus(this);
}

void InputField::deactivate() {
    if (!focused_) return;
    UiModule::get().setFocus(nullptr);
}

void InputField::onPointerDown(const PointerData&) { activate(); }

void InputField::feed(std::string_view typed, bool enter, bool backspace, bool escape) {
    if (!focused_) return;
    const std::size_t sizeBefore = text_.size();
    bool erased = false;
    std::size_t run = 0;  // start of the current run of printable bytes
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        const bool end = i == typed.size();
        const unsigned char c = end ? 0 : static_cast<unsigned char>(typed[i]);
        if (!end && c >= 0x20 && c != 0x7f) continue;
        appendLimited(typed.substr(run, i - run));
        run = i + 1;
        if (end) break;
        if (c == '\b' || c == 0x7f) erased |= eraseLastChar(text_);
        else if (c == '\r' || c == '\n') enter = true;
    }
    if (backspace) erased |= eraseLastChar(text_);
    if (erased || text_.size() != sizeBefore) {
        showText();
        onValueChanged.invoke(text_);
    }
    if (enter) {
        onSubmit.invoke();
        deactivate();
    } else if (escape) {
        deactivate();
    }
}

void InputField::onDetach() {
    if (!focused_) return;
    if (Runtime* rt = Runtime::currentOrNull())
        if (UiModule* m = rt->findModule<UiModule>()) m->dropFocus(this);
}

}  // namespace engine::ui
