/*
 * Checks the engine's keyboard state through its static interface: events go in by setKey(), then
 * a key's held state and its press and release edges for the current frame are read back.
 * beginFrame() drops the edges of the frame before, so the frame scenarios call it ahead of their
 * events. The state is shared by the whole process, which is why the fixture resets it before and
 * after each test. Names are checked apart from that, by parsing each one back to its key.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/platform/Keyboard.h"

using engine::Key;
using engine::Keyboard;

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { Keyboard::reset(); }
    void TearDown() override { Keyboard::reset(); }

    struct Read { bool held, pressed, released; };
    // Takes all three answers together, so each expectation states the whole condition of a key
    // and a stray edge cannot slip by.
    static Read read(Key k) {
        return {Keyboard::isPressed(k), Keyboard::wasPressedThisFrame(k), Keyboard::wasReleasedThisFrame(k)};
    }
    static void expect(Key k, Read want) {
        const Read got = read(k);
        EXPECT_EQ(got.held, want.held) << Keyboard::name(k);
        EXPECT_EQ(got.pressed, want.pressed) << Keyboard::name(k);
        EXPECT_EQ(got.released, want.released) << Keyboard::name(k);
    }
};

TEST_F(KeyboardTest, EdgesLastOneFrameAndHeldStateStays) {
    Keyboard::beginFrame();
    Keyboard::setKey(Key::C, true);
    expect(Key::C, {true, true, false});
    expect(Key::W, {false, false, false});

    Keyboard::beginFrame();
    Keyboard::setKey(Key::C, true); // key repeat is not a new press
    expect(Key::C, {true, false, false});

    Keyboard::beginFrame();
    Keyboard::setKey(Key::C, false);
    expect(Key::C, {false, false, true});

    Keyboard::beginFrame();
    expect(Key::C, {false, false, false});
}

TEST_F(KeyboardTest, ATapWithinOneFrameShowsBothEdges) {
    Keyboard::beginFrame();
    Keyboard::setKey(Key::Space, true);
    Keyboard::setKey(Key::Space, false);
    expect(Key::Space, {false, true, true});

    // Released and pressed again within a frame while held.
    Keyboard::beginFrame();
    Keyboard::setKey(Key::W, true);
    Keyboard::beginFrame();
    // W was already down when this frame began, so the release and the new press both leave an
    // edge and the key ends held.
    Keyboard::setKey(Key::W, false);
    Keyboard::setKey(Key::W, true);
    expect(Key::W, {true, true, true});
}

TEST_F(KeyboardTest, SuppressionHidesTheBindingsWhileAFieldHasFocus) {
    Keyboard::beginFrame();
    Keyboard::setSuppressed(true);
    Keyboard::setKey(Key::D, true);
    expect(Key::D, {false, false, false});
    EXPECT_TRUE(Keyboard::suppressed());

    Keyboard::setSuppressed(false);
    expect(Key::D, {true, true, false}); // the real state was tracked underneath

    Keyboard::reset();
    expect(Key::D, {false, false, false});
    EXPECT_FALSE(Keyboard::suppressed());
    EXPECT_FALSE(Keyboard::present());
    Keyboard::setPresent(true);
    EXPECT_TRUE(Keyboard::present());

    // Out-of-range keys are ignored, not undefined behaviour.
    Keyboard::setKey(Key::Count, true);
    EXPECT_FALSE(Keyboard::isPressed(Key::Count));
}

TEST_F(KeyboardTest, NamesParseBackCaseInsensitively) {
    for (std::size_t i = 0; i < engine::kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        const std::string n = Keyboard::name(k);
        ASSERT_FALSE(n.empty()) << i;
        EXPECT_EQ(Keyboard::parse(n), k) << n;
        std::string lower;
        // std::tolower() is undefined for negative values other than EOF, and a plain char can be
        // negative, hence the cast to unsigned char.
        for (char c : n) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        EXPECT_EQ(Keyboard::parse(lower), k) << lower;
    }
    struct Case { const char* text; Key key; };
    for (Case c : {Case{"c", Key::C}, Case{"SPACE", Key::Space}, Case{"f11", Key::F11},
                   Case{"0", Key::Num0}, Case{"esc", Key::Escape}, Case{"return", Key::Enter}}) {
        EXPECT_EQ(Keyboard::parse(c.text), c.key) << c.text;
    }
    // No partial match counts: "CC" must not read as C, nor "F13" as F1. Count only bounds the
    // enum, so its name is not a key name either.
    for (const char* bad : {"", "F13", "Spacebar ", "CC", "Count"}) {
        EXPECT_EQ(Keyboard::parse(bad), std::nullopt) << bad;
    }
    EXPECT_STREQ(Keyboard::name(Key::Count), "");
}

} // namespace
