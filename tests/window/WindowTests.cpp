// The window backend under a real (or virtual) display: run with xvfb-run -a and Mesa's software
// OpenGL. Every test that needs a window skips when none can be opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "TestWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/AudioOut.h"
#include "engine/backend/sdl/Meshes.h"
#include "engine/backend/sdl/Png.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/Surfaces.h"
#include "engine/backend/sdl/TextAtlas.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Dump.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTarget.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/Board.h"
#include "game/shared/PlayerMode.h"
#include "game/world/Ambiente.h"
#include "game/session/Persona.h"
#include "scenes/Scenes.h"
#include "scenes/city/City.h"

using namespace engine;
using engine::sdl::SdlBackend;

namespace {

std::unique_ptr<SdlBackend> openWindow(std::string& error) {
    sdl::SdlBackendOptions o;
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    return SdlBackend::create(o, error);
}

// Moves the box and empties the bar over time, reading the screen size on the way, so the scene's
// state depends on the frame times, the frame order and what the backend reports.
class Mover : public Behaviour {
public:
    ui::Image* bar = nullptr;
    void update() override {
        transform().translate(Vector3{0.6f, 0, 0} * Time::deltaTime() * (Screen::width() / 1280.0f), Space::World);
        if (bar) bar->setFillAmount(bar->fillAmount() - 0.2f * Time::deltaTime());
    }
};

struct TestScene {
    GameObject* box = nullptr;
    LineRenderer* line = nullptr;
    ui::Image* bar = nullptr;
    ui::Text* label = nullptr;
};

// A red box straight ahead of the camera, a blue line above it, a half-filled green bar at the bottom
// left of the HUD and an accented label at the top right.
TestScene buildTestScene(Scene& s, bool moving) {
    TestScene t;
    GameObject& cam = s.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 1, -10});
    cam.addComponent<Camera>();
    GameObject& sun = s.create("Sun");
    sun.transform().setRotation(Quaternion::Euler(50, -30, 0));
    sun.addComponent<Light>(LightType::Directional);

    t.box = &s.create("Box");
    t.box->transform().setPosition({0, 1, 0});
    t.box->transform().setLocalScale({2, 2, 2});
    t.box->addComponent<MeshRenderer>(PrimitiveMesh::Box).setMaterial(Material::create("Red", Color::red()));

    GameObject& lineObj = s.create("Line");
    t.line = &lineObj.addComponent<LineRenderer>();
    t.line->setPositionCount(2);
    t.line->setPosition(0, {-6, 3.5f, 0});
    t.line->setPosition(1, {6, 3.5f, 0});
    t.line->setWidth(0.3f);
    t.line->setColors(Color::blue(), Color::blue());

    GameObject& hud = s.create("HUD");
    hud.addComponent<ui::Canvas>();
    GameObject& barObj = s.create("Bar", &hud);
    t.bar = &barObj.addComponent<ui::Image>();
    t.bar->setColor(Color::green());
    t.bar->type = ui::Image::Type::Filled;
    t.bar->fillMethod = ui::Image::FillMethod::Horizontal;
    t.bar->setFillAmount(0.5f);
    auto& rt = *barObj.getComponent<ui::RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setAnchoredPosition({100, 40});
    rt.setSizeDelta({400, 40});

    GameObject& labelObj = s.create("Label", &hud);
    t.label = &labelObj.addComponent<ui::Text>();
    t.label->setText("Ação Ñandú");
    t.label->setFontSize(48);
    t.label->setColor(Color::white());
    labelObj.addComponent<ui::Outline>();
    auto& lt = *labelObj.getComponent<ui::RectTransform>();
    lt.setAnchors({1, 1}, {1, 1});
    lt.setPivot({1, 1});
    lt.setAnchoredPosition({-20, -20});
    lt.setSizeDelta({400, 80});

    if (moving) t.box->addComponent<Mover>().bar = t.bar;
    return t;
}

// A fresh engine like TestWorld's, but whose runtime owns a window backend.
class WindowWorld {
public:
    explicit WindowWorld(std::unique_ptr<Backend> backend) {
        static std::mt19937_64 salt{std::random_device{}()};
        dir_ = std::filesystem::temp_directory_path() / ("kitecity-window-test-" + std::to_string(salt()));
        std::filesystem::create_directories(dir_);
        Prefs::open(dir_);
        Random::seed(1);
        Keyboard::reset();
        Time::setTimeScale(1);
        Time::setFixedDeltaTime(0.02f);
        resetBoard();
        scenes::registerAll();
        rt_ = std::make_unique<Runtime>(std::move(backend));
    }
    ~WindowWorld() {
        rt_.reset();
        Prefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Runtime& runtime() { return *rt_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Runtime> rt_;
};

struct Pixel {
    int r, g, b;
};
Pixel at(const std::vector<std::uint8_t>& px, int w, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        Keyboard::reset();
        Screen::reset();
        Input::clear();
        Input::clearText();
    }
};

}  // namespace

TEST_F(WindowTest, ScreenshotShowsBoxLineAndHalfFilledBar) {
    std::string err;
    auto sdl = openWindow(err);
    if (!sdl) GTEST_SKIP() << err;
    ASSERT_EQ(sdl->width(), 1280);
    ASSERT_EQ(sdl->height(), 720);
    SdlBackend* backend = sdl.get();
    WindowWorld w(std::move(sdl));
    buildTestScene(w.runtime().scene(), false);
    for (int i = 0; i < 3; ++i) w.runtime().tick(1.0f / 60.0f);

    // KITECITY_SCREENSHOT_DIR keeps the picture (CI artefacts); otherwise it goes to a temporary file.
    const char* keep = std::getenv("KITECITY_SCREENSHOT_DIR");
    const auto file = (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
                      (keep ? std::string("window-test-scene.png")
                            : "kitecity-window-test-" + std::to_string(getpid()) + ".png");  // runs side by side
    ASSERT_TRUE(backend->saveScreenshot(file.string(), err)) << err;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!keep) std::filesystem::remove(file);
    std::vector<std::uint8_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(sdl::decodeStoredPng(png, px, pw, ph));
    ASSERT_EQ(pw, 1280);
    ASSERT_EQ(ph, 720);

    // Rows are top to bottom. The box fills the middle; lit red, nothing else in it.
    const Pixel box = at(px, pw, 640, 380);
    EXPECT_GT(box.r, 120);
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    // The line: 2.5 above the camera at 10 ahead (fov 60) is 204 rows from the top, across x 266..1014.
    for (int x : {320, 640, 960}) {
        const Pixel l = at(px, pw, x, 204);
        EXPECT_GT(l.b, 200) << "line at x=" << x;
        EXPECT_LT(l.r, 40) << "line at x=" << x;
        EXPECT_LT(l.g, 40) << "line at x=" << x;
    }
    EXPECT_LT(at(px, pw, 150, 204).b - at(px, pw, 150, 180).b, 20) << "the line ends before x=266";
    // The bar spans canvas x 100..500 at y 40..80 (rows 640..680); half filled from the left.
    const Pixel filled = at(px, pw, 200, 660);
    EXPECT_GT(filled.g, 200);
    EXPECT_LT(filled.r, 40);
    const Pixel empty = at(px, pw, 400, 660);
    EXPECT_LT(empty.g, 200);
    EXPECT_FALSE(empty.g > 200 && empty.r < 40 && empty.b < 40);
    // Sky above the horizon, gradient-lit: blue-ish, not black.
    const Pixel sky = at(px, pw, 100, 20);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 100);
    // The accented label: white glyph pixels inside its rectangle (top right, 400 x 80).
    int white = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 860; x < 1260; ++x) {
            const Pixel p = at(px, pw, x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    EXPECT_GT(white, 300);
}

// Reads the frame the backend last drew (rows top to bottom).
std::vector<std::uint8_t> frame(SdlBackend& b, int& w, int& h) {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(b.readFrame(px, w, h));
    return px;
}

TEST_F(WindowTest, CamerasDrawIntoTheirRectanglesAndRenderTargets) {
    std::string err;
    auto sdl = openWindow(err);
    if (!sdl) GTEST_SKIP() << err;
    SdlBackend* backend = sdl.get();
    WindowWorld w(std::move(sdl));
    Scene& s = w.runtime().scene();
    TestScene t = buildTestScene(s, false);
    t.line->setEnabled(false);
    // A static yellow box to the left: drawn through a batch, not on its own.
    GameObject& still = s.create("Still");
    still.transform().setPosition({-4, 1, 0});
    still.addComponent<MeshRenderer>(PrimitiveMesh::Box).setMaterial(Material::create("Yellow", Color{1, 1, 0, 1}));
    still.getComponent<MeshRenderer>()->setStatic(true);
    // An overlay camera in the top right quarter that clears to green and sees no layer of the box.
    GameObject& over = s.create("Overlay");
    over.transform().setPosition({0, 1, -10});
    auto& oc = over.addComponent<Camera>();
    oc.setDepth(5);
    oc.setRect({0.75f, 0.75f, 0.25f, 0.25f});
    oc.setClearFlags(CameraClear::SolidColor);
    oc.setBackgroundColor(Color::green());
    oc.setCullingMask(1u << 7);
    // A camera into a texture, close up on the box, shown by a raw image at the bottom right.
    GameObject& shot = s.create("ShotCam");
    shot.transform().setPosition({0, 1, -4});
    auto& sc = shot.addComponent<Camera>();
    sc.setTargetTexture(Tag("ShotTex"), 64, 64);
    sc.setClearFlags(CameraClear::SolidColor);
    sc.setBackgroundColor(Color::blue());
    GameObject& img = s.create("Shot", t.label->gameObject().transform().parent() ? &t.label->gameObject().transform().parent()->gameObject() : nullptr);
    auto& raw = img.addComponent<ui::RawImage>();
    raw.setTexture(Tag("ShotTex"));
    auto& rt = *img.getComponent<ui::RectTransform>();
    rt.setAnchors({1, 0}, {1, 0});
    rt.setPivot({1, 0});
    rt.setAnchoredPosition({-20, 20});
    rt.setSizeDelta({200, 200});
    for (int i = 0; i < 3; ++i) w.runtime().tick(1.0f / 60.0f);

    int pw = 0, ph = 0;
    const auto px = frame(*backend, pw, ph);
    ASSERT_EQ(pw, 1280);
    const Pixel box = at(px, pw, 640, 380);
    EXPECT_GT(box.r, 120);
    EXPECT_LT(box.g, 40);
    const Pixel corner = at(px, pw, 1200, 60);  // overlay: green, the box not drawn there
    EXPECT_GT(corner.g, 200);
    EXPECT_LT(corner.r, 40);
    const Pixel below = at(px, pw, 900, 60);  // outside the overlay the main view's sky stays
    EXPECT_GT(below.b, 100);
    EXPECT_FALSE(below.g > 200 && below.r < 40);
    // The raw image (x 1060..1260, rows 500..700) shows the close-up: red middle, blue edge.
    const Pixel mid = at(px, pw, 1160, 600);
    EXPECT_GT(mid.r, 120);
    EXPECT_LT(mid.b, 60);
    const Pixel edge = at(px, pw, 1065, 505);
    EXPECT_GT(edge.b, 200);
    EXPECT_LT(edge.r, 40);
    // The static box: yellow, lit (4 left of the red one at 10 ahead is 250 pixels left of it).
    const Pixel yellow = at(px, pw, 391, 380);
    EXPECT_GT(yellow.r, 120);
    EXPECT_GT(yellow.g, 120);
    EXPECT_LT(yellow.b, 60);
    // Hidden, the static box leaves its batch.
    still.setActive(false);
    w.runtime().tick(1.0f / 60.0f);
    const auto px2 = frame(*backend, pw, ph);
    const Pixel gone = at(px2, pw, 391, 380);
    EXPECT_FALSE(gone.r > 120 && gone.g > 120 && gone.b < 60);
}

// The real first city in a window, run without drawing up to the moment a test looks.
struct CityWindow {
    std::string err;
    SdlBackend* backend = nullptr;
    std::unique_ptr<WindowWorld> world;
    bool open() {
        auto sdl = openWindow(err);
        if (!sdl) return false;
        backend = sdl.get();
        backend->setDrawing(false);
        world = std::make_unique<WindowWorld>(std::move(sdl));
        world->runtime().loadSceneNow("DedaW01");
        return true;
    }
    void run(int frames, bool draw) {
        backend->setDrawing(draw);
        for (int i = 0; i < frames; ++i) world->runtime().tick(1.0f / 60.0f);
    }
    bool press(const char* path) {
        ScriptTarget* t = Script::findTarget(world->runtime().scene(), path);
        return t && t->scriptPress();
    }
};

// Share of pixels that differ clearly between two pictures of one size.
double changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
    return static_cast<double>(n) / static_cast<double>(a.size() / 4);
}

TEST_F(WindowTest, QualityLevelsDrawTheCityDifferently) {
    CityWindow c;
    if (!c.open()) GTEST_SKIP() << c.err;
    c.run(150, false);  // past the start: the graphics page has applied its settings and closed
    std::vector<std::uint8_t> pics[2];
    int pw = 0, ph = 0;
    const int levels[2] = {0, 5};
    for (int k = 0; k < 2; ++k) {
        QualitySettings::setQualityLevel(levels[k]);
        Time::setTimeScale(0);  // the same moment for both pictures
        c.run(2, true);
        ASSERT_EQ(QualitySettings::getQualityLevel(), levels[k]);
        pics[k] = frame(*c.backend, pw, ph);
    }
    Time::setTimeScale(1);
    // Very low draws a shorter distance, drops small far things and casts no shadows; ultra has
    // them all. The difference is in the 3D view, not in a label.
    EXPECT_GT(changed(pics[0], pics[1]), 0.004) << "quality 0 and 5 look alike";  // a frozen moment: 0 if alike
    QualitySettings::reset();
}

// Anti-aliasing softens the stairs of a slanted edge and leaves flat colour and smooth gradients
// alone (under a software OpenGL it is an edge pass over the finished picture).
TEST_F(WindowTest, AntiAliasingSoftensSlantedEdgesOnly) {
    std::string err;
    auto sdl = openWindow(err);
    if (!sdl) GTEST_SKIP() << err;
    SdlBackend* backend = sdl.get();
    WindowWorld w(std::move(sdl));
    TestScene t = buildTestScene(w.runtime().scene(), false);
    t.box->transform().setRotation(Quaternion::Euler(0, 0, 30));  // slanted edges against the sky
    std::vector<std::uint8_t> pics[2];
    int pw = 0, ph = 0;
    const int samples[2] = {0, 4};
    for (int k = 0; k < 2; ++k) {
        QualitySettings::setAntiAliasing(samples[k]);
        for (int i = 0; i < 2; ++i) w.runtime().tick(1.0f / 60.0f);
        pics[k] = frame(*backend, pw, ph);
    }
    QualitySettings::reset();
    auto diff = [&](int x, int y) {
        const Pixel a = at(pics[0], pw, x, y), b = at(pics[1], pw, x, y);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    int softened = 0, elsewhere = 0;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            if (diff(x, y) <= 12) continue;
            // The rotated box spans about rows 240..520 and columns 500..780.
            if (y > 230 && y < 530 && x > 490 && x < 790) ++softened;
            else ++elsewhere;
        }
    EXPECT_GT(softened, 150) << "the box's slanted edges are as jagged as without anti-aliasing";
    EXPECT_LT(elsewhere, softened / 2) << "anti-aliasing changed the picture away from the box";
    EXPECT_LE(diff(640, 380), 3) << "the box's flat face changed";
    EXPECT_LE(diff(100, 20), 3) << "the sky's gradient changed";
}

// Share of a picture's pixels that read as clear sky: blue well above red, and not below green.
double skyShare(const std::vector<std::uint8_t>& px) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) n += px[i + 2] > px[i] + 40 && px[i + 2] >= px[i + 1];
    return static_cast<double>(n) / static_cast<double>(px.size() / 4);
}

// The city overview (the intro's tour and the start-location chooser, then fast travel) circles
// over the city looking down on it: the picture is mostly the city, not the sky.
TEST_F(WindowTest, CityOverviewShowsTheCity) {
    struct Tour {
        Tour() { scenes::setCityTour(true); }
        ~Tour() { scenes::setCityTour(false); }
    } tour;  // entered as from the start screen
    CityWindow c;
    if (!c.open()) GTEST_SKIP() << c.err;
    int w = 0, h = 0;
    c.run(150, false);  // the intro: the tour runs under the overview
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::CityOverview);
    c.run(2, true);
    const double intro = skyShare(frame(*c.backend, w, h));
    EXPECT_LT(intro, 0.3) << "the intro's overview shows the sky";
    c.run(150, false);  // the tour ends in the chooser
    ASSERT_TRUE(c.press("LocalGo"));  // start on foot, then travel
    c.run(60, false);
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    ASSERT_TRUE(c.press("FastTravelButton"));
    c.run(120, false);
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::CityOverview);
    c.run(2, true);
    const double travel = skyShare(frame(*c.backend, w, h));
    EXPECT_LT(travel, 0.3) << "fast travel's overview shows the sky";
}

// The player's skin and the legs' jeans are textures the renderer paints as such, on the first run's
// outfit and whatever the dressing room picks later: no name falls through to a made-up pattern.
TEST_F(WindowTest, ThePlayersSkinTexturesArePaintedAsSkinAndJeans) {
    CityWindow c;
    if (!c.open()) GTEST_SKIP() << c.err;
    c.run(30, false);
    Persona* room = c.world->runtime().scene().findComponent<Persona>();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->skinTex.size(), 10u);
    ASSERT_EQ(room->matSkin.size(), 2u);
    std::vector<std::uint8_t> px;
    std::vector<std::string> names;
    for (const Tag& t : room->skinTex) names.push_back(t.str());
    for (const MaterialRef& m : room->matSkin) names.push_back(m->mainTexture());
    for (const std::string& n : names) EXPECT_TRUE(sdl::makeSurfaceTexture(n, 8, px)) << n;
    EXPECT_EQ(room->matSkin[1]->mainTexture(), room->skinTex[8].str()) << "the first run's legs wear what trousers type 0 gives";
}

TEST_F(WindowTest, KiteEditorPreviewFollowsItsSliders) {
    CityWindow c;
    if (!c.open()) GTEST_SKIP() << c.err;
    c.run(60, false);
    ASSERT_TRUE(c.press("@MovPlayer::InventOn"));
    c.run(3, false);
    ASSERT_TRUE(c.press("@Editpip::AjusteEdit"));
    Scene& s = c.world->runtime().scene();
    auto* slider = s.findByName("EditorSlider_cimaUp")->getComponent<ui::Slider>();
    ASSERT_TRUE(slider);
    std::vector<std::uint8_t> pics[2];
    int w = 0, h = 0;
    const float values[2] = {0, 100};
    for (int k = 0; k < 2; ++k) {
        slider->setValue(values[k]);
        c.run(2, true);
        ASSERT_TRUE(c.backend->readTarget(Tag("KiteEditorPreview"), pics[k], w, h)) << "the preview camera never drew";
    }
    ASSERT_GT(w, 0);
    // The preview shows the kite (paper over a backdrop), and its upper half grows with the slider.
    std::size_t paper = 0;
    const std::uint8_t* bg = &pics[0][0];  // a corner: the backdrop
    for (std::size_t i = 0; i < pics[0].size(); i += 4)
        paper += std::abs(pics[0][i] - bg[0]) + std::abs(pics[0][i + 1] - bg[1]) + std::abs(pics[0][i + 2] - bg[2]) > 60;
    EXPECT_GT(static_cast<double>(paper) / (w * h), 0.1) << "no kite in the preview";
    EXPECT_GT(changed(pics[0], pics[1]), 0.02) << "the preview did not change with the slider";
}

TEST_F(WindowTest, WindowAndHeadlessRunsReachTheSameState) {
    auto run = [](Runtime& rt, TestScene& t) {
        for (int i = 0; i < 90; ++i) rt.tick(i % 3 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f);
        std::ostringstream out;
        dumpScene(rt.scene(), out);
        const Vector3 p = t.box->transform().position();
        out << "box " << p.x << ' ' << p.y << ' ' << p.z << " fill " << t.bar->fillAmount() << " frames "
            << Time::frameCount() << " time " << Time::time();
        return out.str();
    };
    std::string headless;
    {
        TestWorld w;
        TestScene t = buildTestScene(w.scene(), true);
        headless = run(w.runtime(), t);
    }
    std::string err;
    auto sdl = openWindow(err);
    if (!sdl) GTEST_SKIP() << err;
    WindowWorld w(std::move(sdl));
    TestScene t = buildTestScene(w.runtime().scene(), true);
    EXPECT_EQ(run(w.runtime(), t), headless);
    EXPECT_NE(headless.find("fill 0.1 "), std::string::npos) << headless;
}

TEST_F(WindowTest, DevicesFeedPointersKeysTextAndQuit) {
    TestWorld w;  // first: it resets the keyboard the window then reports present
    std::string err;
    auto sdl = openWindow(err);
    if (!sdl) GTEST_SKIP() << err;
    Runtime& rt = w.runtime();
    EXPECT_TRUE(Keyboard::present());
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;  // window y grows downwards
    push(e);
    for (int x : {110, 120, 130}) {  // three motions in one frame: one drag
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = x;
        m.motion.y = 30;
        push(m);
    }
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    push(f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_W;
    push(k);
    SDL_Event txt{};
    txt.type = SDL_TEXTINPUT;
    std::snprintf(txt.text.text, sizeof txt.text.text, "%s", "ñ");
    push(txt);
    Input::clear();
    sdl->pollEvents(rt);

    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_NEAR(ev[0].position.x, 100.5f, 0.01f);
    EXPECT_NEAR(ev[0].position.y, 720 - 20.5f, 0.01f);
    EXPECT_EQ(ev[1].type, PointerEvent::Type::Drag);
    EXPECT_NEAR(ev[1].position.x, 130.5f, 0.01f);
    EXPECT_EQ(ev[2].type, PointerEvent::Type::Down);
    EXPECT_GE(ev[2].id, 1);  // a finger is a pointer of its own
    EXPECT_NEAR(ev[2].position.x, 640.0f, 0.01f);
    EXPECT_NEAR(ev[2].position.y, 540.0f, 0.01f);
    const int finger = ev[2].id;
    EXPECT_TRUE(Keyboard::isPressed(Key::W));
    EXPECT_EQ(Input::text(), "ñ");

    // The finger lifts, then the window is closed.
    Input::clear();
    SDL_Event up{};
    up.type = SDL_FINGERUP;
    up.tfinger.fingerId = 77;
    up.tfinger.x = 0.5f;
    up.tfinger.y = 0.25f;
    push(up);
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    EXPECT_FALSE(sdl->quitRequested());
    sdl->pollEvents(rt);
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].type, PointerEvent::Type::Up);
    EXPECT_EQ(Input::pointerEvents()[0].id, finger);
    EXPECT_TRUE(sdl->quitRequested());
}

TEST_F(WindowTest, ResolutionRequestsResizeTheWindowOnce) {
    TestWorld w;
    std::string err;
    auto sdl = openWindow(err);
    if (!sdl) GTEST_SKIP() << err;
    ASSERT_TRUE(Screen::setResolution(800, 600, false));
    sdl->render(w.runtime());
    sdl->pollEvents(w.runtime());
    EXPECT_EQ(sdl->width(), 800);
    EXPECT_EQ(sdl->height(), 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    std::vector<std::uint8_t> px;
    int fw = 0, fh = 0;
    ASSERT_TRUE(sdl->readFrame(px, fw, fh));
    EXPECT_EQ(fw, 800);
}

// A size no display can show (a damaged store's native size) is held to the display: the window
// system never sees it, so the program neither dies of it nor renders a frame of that size.
TEST_F(WindowTest, ResolutionRequestsBeyondTheDisplayAreHeldToIt) {
    TestWorld w;
    std::string err;
    auto sdl = openWindow(err);
    if (!sdl) GTEST_SKIP() << err;
    ASSERT_TRUE(Screen::setResolution(100000, 100000, false));
    for (int i = 0; i < 2; ++i) {
        sdl->render(w.runtime());
        sdl->pollEvents(w.runtime());
    }
    // The test display is 1280 x 720 (xvfb-run -s "-screen 0 1280x720x24").
    EXPECT_LE(sdl->width(), 1280);
    EXPECT_LE(sdl->height(), 720);
    EXPECT_GT(sdl->width(), 0);
    EXPECT_EQ(Screen::width(), sdl->width());
    std::vector<std::uint8_t> px;
    int fw = 0, fh = 0;
    ASSERT_TRUE(sdl->readFrame(px, fw, fh));
    EXPECT_LE(fw, 1280);
}

// --- parts that need no display ---------------------------------------------------------------

TEST(WindowParts, PngRoundTripsAndChecksums) {
    const std::uint8_t iend[4] = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(sdl::crc32(iend, 4), 0xAE426082u);
    // Large enough for several stored blocks, with odd sizes.
    const int w = 301, h = 229;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
    const auto png = sdl::encodePng(px.data(), w, h);
    std::vector<std::uint8_t> back;
    int bw = 0, bh = 0;
    ASSERT_TRUE(sdl::decodeStoredPng(png, back, bw, bh));
    EXPECT_EQ(bw, w);
    EXPECT_EQ(bh, h);
    EXPECT_EQ(back, px);
    auto damaged = png;
    damaged[40] ^= 1;
    EXPECT_FALSE(sdl::decodeStoredPng(damaged, back, bw, bh));
}

TEST(WindowParts, PrimitivesFaceOutwardAndFitTheirCullingBounds) {
    TestWorld world;
    for (int k = 0; k < kPrimitiveMeshCount; ++k) {
        const auto mesh = static_cast<PrimitiveMesh>(k);
        const sdl::MeshData d = sdl::buildPrimitive(mesh);
        ASSERT_FALSE(d.indices.empty()) << k;
        GameObject& g = world.create("P" + std::to_string(k));
        const float radius = g.addComponent<MeshRenderer>(mesh).worldBounds().radius;
        for (std::size_t i = 0; i < d.vertices.size(); ++i) {
            const auto& v = d.vertices[i];
            // Every blend shape at full weight too: culling must never drop something on screen.
            float x = v.px, y = v.py, z = v.pz;
            for (const auto& sh : d.shapes) x += sh[i][0], y += sh[i][1], z += sh[i][2];
            ASSERT_LE(std::sqrt(x * x + y * y + z * z), radius + 1e-4f) << "mesh " << k;
        }
        double volume = 0;
        for (std::size_t i = 0; i < d.indices.size(); i += 3) {
            const auto& a = d.vertices[d.indices[i]];
            const auto& b = d.vertices[d.indices[i + 1]];
            const auto& c = d.vertices[d.indices[i + 2]];
            const Vector3 n = Vector3::Cross(Vector3{b.px - a.px, b.py - a.py, b.pz - a.pz}, Vector3{c.px - a.px, c.py - a.py, c.pz - a.pz});
            ASSERT_GE(Vector3::Dot(n, Vector3{a.nx, a.ny, a.nz}), -1e-6f) << "mesh " << k << " triangle " << i / 3;
            volume += Vector3::Dot(Vector3{a.px, a.py, a.pz}, n) / 6.0;
        }
        if (d.closed) {
            EXPECT_GT(volume, 0.0) << "mesh " << k;
        }
    }
    // Every shape the kite body and the editor drive moves the sail visibly: 10 on the standard
    // kite, 7 on the raia.
    for (auto [mesh, count] : {std::pair{PrimitiveMesh::Kite, 10}, std::pair{PrimitiveMesh::KiteRaia, 7}}) {
        const sdl::MeshData kite = sdl::buildPrimitive(mesh);
        ASSERT_EQ(static_cast<int>(kite.shapes.size()), count);
        for (int s = 0; s < count; ++s) {
            float most = 0;
            for (const auto& d : kite.shapes[static_cast<std::size_t>(s)]) most = std::max({most, std::fabs(d[0]), std::fabs(d[1]), std::fabs(d[2])});
            EXPECT_GT(most, 0.05f) << "shape " << s;
        }
    }
}

TEST(WindowParts, ClipsAreSynthesisedFromTheirRecipe) {
    struct Case {
        SoundKind kind;
        float f0, f1;
    };
    const int rate = 48000;
    auto crossings = [](const std::vector<float>& s, std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    for (const Case c : {Case{SoundKind::Tone, 440, 0}, Case{SoundKind::Chirp, 300, 1200}, Case{SoundKind::Noise, 2000, 0}}) {
        AudioClip clip("clip", 0.5f, c.kind, c.f0, c.f1);
        std::vector<float> s;
        sdl::AudioOut::synthesise(clip, rate, s);
        ASSERT_EQ(s.size(), 24000u);
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::fabs(s.front()) + std::fabs(s.back()), 0.05f) << "starts and ends without a click";
        if (c.kind == SoundKind::Tone) {
            EXPECT_NEAR(crossings(s, 0, s.size()), 440, 12);
        }
        if (c.kind == SoundKind::Chirp) {
            EXPECT_GT(crossings(s, 20000, 24000), 2 * crossings(s, 0, 4000));
        }
        std::vector<float> again;
        sdl::AudioOut::synthesise(clip, rate, again);
        EXPECT_EQ(again, s) << "the same recipe always sounds the same";
    }
}

TEST(WindowParts, LatinOneAccentsHaveTheirOwnGlyphs) {
    sdl::TextAtlas atlas;
    std::string err;
    ASSERT_TRUE(atlas.build(sdl::TextAtlas::defaultFontFile(), 32, err)) << err;
    const std::string s = "çãõáéíóúñÑ¿¡";
    const int question = sdl::TextAtlas::index('?');
    for (std::size_t i = 0; i < s.size();) {
        const std::uint32_t cp = sdl::nextCodepoint(s, i);
        EXPECT_NE(sdl::TextAtlas::index(cp), question) << cp;
        EXPECT_GT(atlas.glyph(cp).width, 0.0f) << cp;
    }
    EXPECT_EQ(sdl::TextAtlas::index(0x4e2d), question);  // outside Latin-1
    std::size_t i = 0;
    EXPECT_EQ(sdl::nextCodepoint("\xc3", i), 0xfffdu);  // a cut sequence does not read past the end
}

TEST(WindowParts, MixerFollowsThePlayingSources) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that plays nowhere but runs the mixer
    TestWorld w;
    sdl::AudioOut out;
    std::string err;
    if (!out.open(err)) GTEST_SKIP() << err;
    GameObject& g = w.create("Speaker");
    auto& src = g.addComponent<AudioSource>();
    src.setClip(AudioClip::make("horn", 0.3f, SoundKind::Tone, 330));
    w.awake();
    src.play();
    src.playOneShot(AudioClip::make("pop", 0.1f, SoundKind::Noise, 3000));
    for (int i = 0; i < 30; ++i) {
        w.frames(1);
        out.update(w.runtime());
        SDL_Delay(2);
    }
    EXPECT_FALSE(src.isPlaying());
    out.close();
    unsetenv("SDL_AUDIODRIVER");
}

// The first and the seventh sky: a clear blue day and the evening with the sun low. The sky, the sun
// light and the fog change the whole picture, and the evening is the warmer.
TEST_F(WindowTest, TheFirstAndTheSeventhSkyLookApart) {
    CityWindow c;
    if (!c.open()) GTEST_SKIP() << c.err;
    c.run(150, false);
    auto* amb = c.world->runtime().scene().findComponent<Ambiente>();
    ASSERT_NE(amb, nullptr);
    std::vector<std::uint8_t> pics[2];
    int pw = 0, ph = 0;
    const int skies[2] = {1, 7};
    for (int k = 0; k < 2; ++k) {
        while (amb->sky() != skies[k]) amb->CeuVai();
        c.run(20, false);  // both steps of the change
        Time::setTimeScale(0);
        c.run(2, true);
        Time::setTimeScale(1);
        pics[k] = frame(*c.backend, pw, ph);
    }
    ASSERT_EQ(RenderSettings::skyboxMaterial()->name, "SkyEvening");
    EXPECT_GT(changed(pics[0], pics[1]), 0.3) << "the two skies look alike";
    auto warmth = [&](const std::vector<std::uint8_t>& px) {  // mean red over blue
        double sum = 0;
        for (int y = 0; y < ph; y += 4)
            for (int x = 0; x < pw; x += 4) sum += at(px, pw, x, y).r - at(px, pw, x, y).b;
        return sum / ((ph / 4) * (pw / 4));
    };
    EXPECT_GT(warmth(pics[1]), warmth(pics[0]) + 25) << "the evening is not the warmer";
}

// The open map shows the city from above in its frame: the picture differs from the view behind it,
// and the player's red icon is drawn in it; no other camera draws the icons.
TEST_F(WindowTest, TheOpenMapShowsTheCityFromAbove) {
    CityWindow c;
    if (!c.open()) GTEST_SKIP() << c.err;
    c.run(150, false);
    Time::setTimeScale(0);
    c.run(2, true);
    int pw = 0, ph = 0;
    const std::vector<std::uint8_t> closed = frame(*c.backend, pw, ph);
    Time::setTimeScale(1);
    ASSERT_TRUE(c.press("@Piso::MapOn"));
    c.run(10, false);
    Time::setTimeScale(0);
    c.run(2, true);
    Time::setTimeScale(1);
    const std::vector<std::uint8_t> open = frame(*c.backend, pw, ph);
    EXPECT_GT(changed(closed, open), 0.3) << "the map did not cover the view";
    auto redIcon = [&](const std::vector<std::uint8_t>& px) {
        int n = 0;
        for (int y = ph / 4; y < 3 * ph / 4; ++y)
            for (int x = pw / 4; x < 3 * pw / 4; ++x) {
                const Pixel p = at(px, pw, x, y);
                n += p.r > 200 && p.g < 80 && p.b < 80;
            }
        return n;
    };
    EXPECT_GT(redIcon(open), 20) << "no player icon on the map";
    // Only the map camera draws the icons' layer.
    const GameObject* icon = c.world->runtime().scene().findByName("MapPlayerIcon");
    ASSERT_NE(icon, nullptr);
    for (const Camera* cam : c.world->runtime().scene().findComponents<Camera>())
        EXPECT_EQ((cam->cullingMask() >> icon->layer()) & 1u, cam->gameObject().name() == "MapCamera" ? 1u : 0u)
            << cam->gameObject().name();
}
