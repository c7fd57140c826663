#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;

// A one-line text entry (the developer console). A press on it gives it focus; a press elsewhere,
// Enter, Escape, hiding it or a scene load takes focus away. While it has focus the game's key
// bindings read as not pressed (Keyboard::setSuppressed) and the text typed each frame
// (Input::text()) is appended. Editing keys come either as key presses (Enter, Backspace, Escape)
// or as control characters in the typed text ('\b' deletes, '\r' or '\n' submits).
// Enter runs onSubmit then onEndEdit; losing focus otherwise runs onEndEdit only.
class InputField : public Selectable {
public:
    std::string className() const override { return "InputField"; }

    const std::string& text() const { return text_; }
    // Shown in textComponent as well; cut to characterLimit (in characters, 0 = none).
    void setText(std::string_view t);

    bool isFocused() const { return focused_; }
    void activate();    // take focus (if it can interact)
    void deactivate();  // drop focus (runs onEndEdit if it had it)

    std::size_t characterLimit = 0;
    Handle<Text> textComponent;  // the label that shows the text, if any
    UiEvent onSubmit;
    UiEvent onEndEdit;
    UiEventT<const std::string&> onValueChanged;

    void onPointerDown(const PointerData& e) override;

    // Called by the UI module with this frame's typed text and editing keys.
    void feed(std::string_view typed, bool enter, bool backspace, bool escape);

protected:
    void onDetach() override;

private:
    friend class UiModule;
    void showText();
    void appendLimited(std::string_view s);
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
