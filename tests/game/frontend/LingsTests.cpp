#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Lings.h"

using namespace engine;

namespace {

// Lings with its 32 labels, each starting with the scene's own text "scene k".
struct Texts {
    TestWorld w;
    Lings* lings = nullptr;

    explicit Texts(int lang) {
        GamePlay::ling = lang;
        GameObject& host = w.create("Texts");
        lings = &host.addComponent<Lings>();
        for (std::size_t k = 0; k < Lings::kTexts; ++k) {
            auto& t = w.create("Idi" + std::to_string(k), &host).addComponent<ui::Text>();
            t.setText("scene " + std::to_string(k));
            lings->idi[k] = &t;
        }
        w.awake();
    }
    std::string at(std::size_t k) const { return lings->idi[k]->text(); }
};

// The entries around the two the component never writes, the first and last, and the two-line one:
// a text shifted by one index or written into 20 or 22 shows up here.
struct Expect {
    std::size_t k;
    const char* text[3];
};
const Expect kSamples[] = {
    {0, {"Voltar ao game", "Return to game", "Volver al juego"}},
    {12, {"GamePlay", "GamePlay", "Opciones de juego"}},
    {19, {"Voltar", "Return", "Regresar"}},
    {21, {"Tutorial de Pipa", "kite tutorial", "Tutorial de cometa"}},
    {23, {"Subir pipa", "Fly Kite", "Subir la cometa"}},
    {28, {"Rodar pós puxar\r\nLiga / desliga", "Spins after pulling\r\nOn / Off", "Gira después de tirar\r\nEncendido / Apagado"}},
    {31, {"Movimento", "Move", "Mover"}},
};

void expectLanguage(const Texts& t, int lang, const char* when) {
    for (const Expect& e : kSamples) EXPECT_EQ(t.at(e.k), e.text[lang]) << "entry " << e.k << ", language " << lang << ", " << when;
    EXPECT_EQ(t.at(20), "scene 20") << when;
    EXPECT_EQ(t.at(22), "scene 22") << when;
}

}  // namespace

// Each language is written at creation; 20 and 22 keep the scene's text in every language.
TEST(Lings, WritesTheLanguageAtCreation) {
    for (int lang = 0; lang < 3; ++lang) {
        Texts t(lang);
        expectLanguage(t, lang, "at creation");
        for (std::size_t k = 0; k < Lings::kTexts; ++k)
            if (k != 20 && k != 22) {
                EXPECT_NE(t.at(k).rfind("scene", 0), 0u) << "entry " << k << " written";
            }
    }
}

// The three moments: creation, 0.2 s after it, and CheckLing (now and 0.2 s later). Nothing between.
TEST(Lings, WritesOnlyAtItsMoments) {
    Texts t(1);
    t.w.seconds(0.1f);
    GamePlay::ling = 2;  // as a settings page loading its stored language just after the scene start
    EXPECT_EQ(t.at(0), "Return to game");
    t.w.seconds(0.15f);
    expectLanguage(t, 2, "after the second pass");

    GamePlay::ling = 0;
    t.w.seconds(1);
    EXPECT_EQ(t.at(0), "Volver al juego") << "no rewrite every frame";

    t.lings->CheckLing();
    expectLanguage(t, 0, "on CheckLing");
    GamePlay::ling = 1;
    t.w.seconds(0.1f);
    EXPECT_EQ(t.at(0), "Voltar ao game");
    t.w.seconds(0.15f);
    expectLanguage(t, 1, "CheckLing's second pass");
}

// The language buttons set only the language; the texts wait for CheckLing.
TEST(Lings, LanguageButtonsDoNotRewrite) {
    Texts t(0);
    t.w.seconds(0.3f);
    struct Case {
        void (Lings::*fn)();
        int lang;
    };
    const Case cases[] = {{&Lings::Espanhol, 2}, {&Lings::Ingles, 1}, {&Lings::Portugues, 0}};
    const char* shown = "Voltar ao game";
    for (const Case& c : cases) {
        (t.lings->*c.fn)();
        EXPECT_EQ(GamePlay::ling, c.lang);
        t.w.seconds(0.5f);
        EXPECT_EQ(t.at(0), shown);
        t.lings->CheckLing();
        expectLanguage(t, c.lang, "after the button and CheckLing");
        t.w.seconds(0.3f);  // past CheckLing's second pass
        shown = kSamples[0].text[c.lang];
    }
}

// A language outside 0..2 leaves every label as it was, at every moment.
TEST(Lings, UnknownLanguageWritesNothing) {
    for (int lang : {3, -1}) {
        Texts t(lang);
        t.w.seconds(0.3f);
        for (std::size_t k = 0; k < Lings::kTexts; ++k) EXPECT_EQ(t.at(k), "scene " + std::to_string(k)) << lang;
        GamePlay::ling = 1;
        t.lings->CheckLing();
        GamePlay::ling = lang;
        t.w.seconds(0.3f);
        expectLanguage(t, 1, "an unknown language in the second pass keeps the first");
    }
}
