#pragma once
// A small stand-alone rig of the player's line for the line, contact and tangle tests: a rod along
// world +z from the hand at (0, 40, 0), the line root with its 25 chain points and their segment
// triggers, the cut points, renderers, labels and bars. Nothing of the city around it.
#include <array>
#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kite/ColPoint.h"
#include "game/kite/Linha.h"

struct LineTestRig {
    static constexpr float kHandY = 40;

    engine::Transform* eixoIni = nullptr;
    engine::Transform* eixoFim = nullptr;
    Linha* linha = nullptr;
    std::array<ColPoint*, 25> seg{};  // the segment triggers, one per chain point
    std::array<engine::BoxCollider*, 25> segCol{};
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* hpText = nullptr;
    engine::MaterialRef mat = engine::Material::create("Line", {1, 1, 1, 1});
    engine::MaterialRef corOri = engine::Material::create("LineColour", {0.9f, 0.8f, 0.7f, 1});
    engine::MaterialRef carr = engine::Material::create("Reel", {1, 1, 1, 1});
    engine::Transform* pivoEmbol = nullptr;
    int sparks = 0;  // spark and debris copies made so far
    int debris = 0;

    // Builds the rig with a line of the given length; call w.awake() (or step) afterwards.
    LineTestRig(TestWorld& w, float length) {
        auto& rodParent = w.create("RodBase");
        rodParent.transform().setPosition({0, kHandY, 0});
        auto& pivot = w.create("EixoIni", &rodParent);
        eixoIni = &pivot.transform();
        auto& end = w.create("EixoFim", &pivot);
        eixoFim = &end.transform();
        eixoFim->setLocalPosition({0, 0, length});

        auto& line = w.create("Linha");
        line.transform().setPosition({0, kHandY, 0});
        auto& rb = line.addComponent<engine::Rigidbody>();
        rb.setIsKinematic(true);
        linha = &line.addComponent<Linha>();
        auto& linT = w.create("LinT", &line);
        auto& cols = w.create("Cols", &linT);
        linha->linT = &linT.transform();
        linha->cols = &cols;
        linha->eixoIni = eixoIni;
        linha->eixoFim = eixoFim;
        linha->linR = &line.addComponent<engine::LineRenderer>();
        linha->linR->setPositionCount(25);
        linha->linR->setMaterial(mat);
        auto& cutA = w.create("LinCutA");
        linha->linCutA = &cutA.addComponent<engine::LineRenderer>();
        linha->linCutA->setPositionCount(5);
        linha->linCutA->setEnabled(false);
        auto& cutB = w.create("LinCutB");
        linha->linCutB = &cutB.addComponent<engine::LineRenderer>();
        linha->linCutB->setPositionCount(6);
        linha->linCutB->setEnabled(false);
        auto& pack = w.create("CutPack");
        linha->cutPack = &pack.transform();
        for (int i = 0; i < 12; ++i) linha->cutP[i] = &w.create("CutP" + std::to_string(i), &pack).transform();
        linha->cutP[11]->setPosition({0, 0, 0});
        linha->mat = mat;
        linha->corOri = corOri;
        linha->carrLin = carr;
        auto& audio = w.create("LineAudio");
        linha->aud = &audio.addComponent<engine::AudioSource>();
        linha->som[1] = engine::AudioClip::make("Win", 0.5f);
        linha->som[2] = engine::AudioClip::make("Loss", 0.5f);

        auto& canvas = w.create("Hud");
        canvas.addComponent<engine::ui::Canvas>();
        auto& barGo = w.create("BarDuel", &canvas);
        barGo.addComponent<engine::ui::RectTransform>();
        bar = &barGo.addComponent<engine::ui::Image>();
        bar->setFillAmount(0.5f);
        linha->barDuel = bar;
        auto& txt = w.create("HpText", &canvas);
        txt.addComponent<engine::ui::RectTransform>();
        hpText = &txt.addComponent<engine::ui::Text>();
        linha->linHptxt = hpText;
        for (int i = 0; i < 2; ++i) {
            auto& l = w.create(i == 0 ? "Wins" : "Losses", &canvas);
            l.addComponent<engine::ui::RectTransform>();
            linha->winLos[i] = &l.addComponent<engine::ui::Text>();
        }
        linha->barHp = &w.create("BarHp");

        auto& pe = w.create("PivoEmbol");
        pivoEmbol = &pe.transform();
        for (int k = 0; k < 25; ++k) {
            auto& p = w.create("Seg" + std::to_string(k), &cols);
            p.setTag("MyLin");
            p.transform().setLocalPosition({0, 0, k / 24.0f});
            linha->col[k] = &p.transform();
            {
                // One trigger per point, one segment long, centred on its point.
                auto& box = p.addComponent<engine::BoxCollider>();
                box.setIsTrigger(true);
                box.setSize({0.2f, 0.2f, 1 / 24.0f});
                segCol[k] = &box;
                auto& cp = p.addComponent<ColPoint>();
                cp.linT = linha->linT;
                cp.pipT = eixoFim;
                cp.cutP = linha->cutP;
                cp.pivoEmbol = pivoEmbol;
                cp.fx[0] = engine::Template("Spark", [this](engine::Scene& s) -> engine::GameObject& {
                    ++sparks;
                    return s.create("Spark");
                });
                cp.fx[2] = engine::Template("Debris", [this](engine::Scene& s) -> engine::GameObject& {
                    ++debris;
                    return s.create("Debris");
                });
                seg[k] = &cp;
            }
        }
    }

    // World position of a point at distance z along the line (the line lies on world +z).
    static engine::Vector3 along(float z) { return {0, kHandY, z}; }
};
