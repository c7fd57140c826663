/*
 * Owns the window, the OpenGL context and the sound output, and links them to the engine. create
 * sets everything up or reports why it cannot; after that pollEvents feeds keys, text and pointers
 * to the input classes, and render draws one frame. A frame goes from the scene's framebuffer
 * through an optional multisample resolve or smoothing pass to the finished picture, gets the HUD
 * on top, and is then shown. The drawable size in pixels, kept in drawW_ and drawH_, is shared by
 * both paths and is refreshed by window events and by size requests from the game.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <optional>

#include "engine/backend/sdl/AudioOut.h"
#include "engine/backend/sdl/EdgeSmooth.h"
#include "engine/backend/sdl/Gl.h"
#include "engine/backend/sdl/Png.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine::sdl {

namespace {

// Translates by physical key position, not by the letter printed on it. Letters, digits and
// function keys are mapped by offset, so those runs must be contiguous in Key as they are in SDL:
// scancode C is A + 2 and becomes Key::A + 2. Keys without a counterpart give an empty result.
std::optional<Key> mapKey(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL places 0 after 9, so it falls outside the 1 to 9 run and needs its own case.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        default: return std::nullopt;
    }
}

// Limits how many touches are followed at once. Slots 0 to 9 become pointer ids 1 to 10, because
// id 0 is the mouse.
constexpr int kFingerSlots = 10;

}  // namespace

// Keeps the SDL and GL state out of the header. The GL names start at 0 and the flags at false, so
// the destructor can tell how far create got.
struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    TextureCache textures;
    SceneRenderer scene;
    UiRenderer ui;
    AudioOut audio;
    // Offscreen frame: resolved colour + depth, and an optional multisampled twin.
    GLuint fbo = 0, colour = 0, depth = 0;
    // Stays 0 until resizeTargets first needs multisampling.
    GLuint msFbo = 0, msColour = 0, msDepth = 0;
    // Under a software OpenGL the scene draws into its own picture, smoothed into the frame.
    GLuint sceneFbo = 0, sceneColour = 0;
    EdgeSmooth smooth;
    bool software = false;
    int maxSamples = 0;
    // Pointer events gathered during one pollEvents call, handed on together at its end.
    std::vector<PointerEvent> pending;
    bool mouseDown = false;
    // An entry counts only while fingerUsed is set at the same index; otherwise it holds the id of
    // a finger already lifted.
    std::array<SDL_FingerID, kFingerSlots> fingers{};
    std::array<bool, kFingerSlots> fingerUsed{};
    // Keys reported as down and not yet released, kept so that releaseAll can lift them when the
    // window loses focus.
    std::bitset<kKeyCount> held;
    bool ttf = false;
    bool videoInit = false;
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

// Returns null with a message in error if any needed step fails. From the moment b exists, an
// early return runs the destructor, which undoes just the steps that were completed. Sound is the
// exception: the backend runs without it.
std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& o, std::string& error) {
    // Hints are set before SDL starts so that they apply from the first event. Without them one
    // touch could arrive both as a finger and as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are pointers of their own, not a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Impl& im = *b->impl_;
    // Set only after SDL_InitSubSystem succeeded, so the destructor's quit call is matched by an
    // init.
    im.videoInit = true;
    // The attributes must be set before the window is created, because SDL uses them to pick the
    // window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame is drawn offscreen and copied in
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    // SDL needs a positive size, and the bounds check below then caps it to what the first display
    // can show beside its panels. If the display cannot be queried the wanted size is kept.
    int width = std::max(o.width, 1), height = std::max(o.height, 1);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    im.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!im.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    im.gl = SDL_GL_CreateContext(im.window);
    if (!im.gl) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(im.window, im.gl);
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    // Needs a current context. Interval 1 waits for the display's refresh, 0 swaps at once.
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    b->keepFrames_ = o.keepFrames;
    glGetIntegerv(GL_MAX_SAMPLES, &im.maxSamples);
    im.ttf = TTF_Init() == 0;
    if (!im.ttf) {
        error = std::string("font engine: ") + TTF_GetError();
        return nullptr;
    }
    // All three compile or allocate GL objects, so they come after the context and version checks.
    // The chain stops at the first failure, so error names that one.
    if (!im.scene.init(im.textures, error) || !im.ui.init(im.textures, error) || !im.smooth.init(error)) return nullptr;
    // Mesa's software rasterisers multisample at several times the cost of the picture itself.
    if (const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
        im.software = std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "Software Rasterizer");
    // Only names are made here; resizeTargets allocates storage once a frame size is known.
    glGenFramebuffers(1, &im.fbo);
    glGenTextures(1, &im.colour);
    glGenRenderbuffers(1, &im.depth);

    if (o.audio) {
        // A failed open is logged and does not touch error, so a machine without a sound device
        // still gets a running game.
        std::string why;
        if (!im.audio.open(why)) Log::info("kitecity: running silent (" + why + ")");
    }
    Keyboard::setPresent(true);
    // SDL sends SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    im.pending.reserve(64);

    // The drawable size is in pixels and can exceed the window size on high-density displays;
    // rendering and pointer positions use pixels.
    SDL_GL_GetDrawableSize(im.window, &b->drawW_, &b->drawH_);
    Screen::setWindowSize(b->drawW_, b->drawH_);
    Screen::setFullScreenState(false);
    // Recording the current stamp and the opening size means that a request already made, or one
    // that repeats that size, does not resize the new window.
    b->seenStamp_ = Screen::requestStamp();
    b->requestW_ = o.width;
    b->requestH_ = o.height;
    return b;
}

// Tears down in reverse: sound, then GL objects while their context is still current, then the
// context, the window, the font engine and SDL itself. It also runs on a half-built backend, so
// each step checks that its part exists.
SdlBackend::~SdlBackend() {
    Impl& im = *impl_;
    im.audio.close();
    if (im.gl) {
        SDL_GL_MakeCurrent(im.window, im.gl);
        im.ui.release();
        im.scene.release();
        im.smooth.release();
        im.textures.release();
        // GL ignores the name 0 when deleting, so the multisample and smoothing objects can be
        // listed even if they were never made.
        GLuint fbos[3] = {im.fbo, im.msFbo, im.sceneFbo};
        glDeleteFramebuffers(3, fbos);
        glDeleteTextures(1, &im.colour);
        glDeleteTextures(1, &im.sceneColour);
        GLuint rbs[3] = {im.depth, im.msColour, im.msDepth};
        glDeleteRenderbuffers(3, rbs);
        SDL_GL_DeleteContext(im.gl);
    }
    if (im.window) SDL_DestroyWindow(im.window);
    if (im.ttf) TTF_Quit();
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (im.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::audioActive() const { return impl_->audio.active(); }

// Adds the HUD's draws to those of the scene.
int SdlBackend::drawCalls() const { return impl_->scene.drawCalls() + impl_->ui.drawCalls(); }

// The desktop variant keeps the display's resolution and stretches the window over it. fullScreen_
// changes only when SDL accepts, and Screen is told the real state either way.
void SdlBackend::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
    Screen::setFullScreenState(fullScreen_);
}

// Adds a pointer event to this frame's queue, merging drags. Down, drag, drag for one id becomes
// down and one drag at the latest position. A drag is never moved across a down or up of its own
// pointer, so a quick release and new press keep their order.
void SdlBackend::queuePointer(PointerEvent::Type type, int id, float x, float y) {
    auto& q = impl_->pending;
    if (type == PointerEvent::Type::Drag) {
        // One drag per pointer and frame: the receiver only needs where the pointer is now.
        for (auto it = q.rbegin(); it != q.rend(); ++it)
            if (it->id == id) {
                if (it->type == PointerEvent::Type::Drag) {
                    it->position = {x, y};
                    return;
                }
                // The newest event of this pointer is a down or up, so the drag has to be queued
                // as a new event after it.
                break;
            }
    }
    q.push_back({type, id, {x, y}});
}

// Ends each press still in progress. After the focus is lost the matching releases may go to
// another window, and the game would see keys and buttons stuck down. Since the flags are cleared
// here, a release that does arrive later is ignored for pointers.
void SdlBackend::releaseAll() {
    Impl& im = *impl_;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(im.window, &ww, &wh);
    // Turns window coordinates into pixels: 1600 pixels over a window 800 wide gives 2. The max
    // guards against dividing by zero.
    const float sx = static_cast<float>(drawW_) / static_cast<float>(std::max(ww, 1));
    if (im.mouseDown) {
        queuePointer(PointerEvent::Type::Up, 0, static_cast<float>(mx) * sx, static_cast<float>(drawH_) - static_cast<float>(my) * sx);
        im.mouseDown = false;
        SDL_CaptureMouse(SDL_FALSE);
    }
    for (int s = 0; s < kFingerSlots; ++s)
        if (im.fingerUsed[static_cast<std::size_t>(s)]) {
            // Fingers end at (0, 0) because their last position is not stored.
            queuePointer(PointerEvent::Type::Up, 1 + s, 0, 0);
            im.fingerUsed[static_cast<std::size_t>(s)] = false;
        }
    for (std::size_t k = 0; k < kKeyCount; ++k)
        if (im.held[k]) Keyboard::setKey(static_cast<Key>(k), false);
    im.held.reset();
}

// Drains SDL's queue once per frame. Keys and text are passed on as they are read, while pointer
// events are queued and delivered at the end with the final window size already set.
void SdlBackend::pollEvents(Runtime&) {
    Impl& im = *impl_;
    // Last frame's events were delivered already; keeping them would repeat each press.
    im.pending.clear();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(im.window, &ww, &wh);
    float scale = static_cast<float>(drawW_) / static_cast<float>(std::max(ww, 1));
    // Aims at the middle of the window unit and flips y, since SDL counts down from the top and
    // the engine up from the bottom. With scale 2 and 1200 pixels of height, window y 0 becomes
    // 1200 - 1 = 1199. The lambda holds references, so it follows a resize in the middle of the
    // loop.
    auto px = [&](int x, int y) { return Vector2{(static_cast<float>(x) + 0.5f) * scale, static_cast<float>(drawH_) - (static_cast<float>(y) + 0.5f) * scale}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // Refreshed at once, because later events in the same queue are already in the
                    // new window's coordinates.
                    SDL_GL_GetDrawableSize(im.window, &drawW_, &drawH_);
                    SDL_GetWindowSize(im.window, &ww, &wh);
                    scale = static_cast<float>(drawW_) / static_cast<float>(std::max(ww, 1));
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    releaseAll();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    quit_ = true;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, otherwise holding F11 would keep flipping the window in
                // and out of full screen.
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                // F11 is handled here and also passed to the game as an ordinary key.
                if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) setFullScreen(!fullScreen_);
                if (auto k = mapKey(e.key.keysym.scancode)) {
                    Keyboard::setKey(*k, down);
                    im.held[static_cast<std::size_t>(*k)] = down;
                }
                break;
            }
            case SDL_TEXTINPUT: Input::pushText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
                // Ignores mouse events made up from touches, other buttons, and a second down
                // without an up between.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || im.mouseDown) break;
                im.mouseDown = true;
                SDL_CaptureMouse(SDL_TRUE);  // keep the drag when the pointer leaves the window
                {
                    const Vector2 p = px(e.button.x, e.button.y);
                    queuePointer(PointerEvent::Type::Down, 0, p.x, p.y);
                }
                break;
            case SDL_MOUSEMOTION:
                // Moving without the button held is not reported, so the game gets drags but no
                // hovering.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !im.mouseDown) break;
                {
                    const Vector2 p = px(e.motion.x, e.motion.y);
                    queuePointer(PointerEvent::Type::Drag, 0, p.x, p.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // Without a recorded press there is nothing to end, for instance after releaseAll
                // has already sent the up.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !im.mouseDown) break;
                im.mouseDown = false;
                SDL_CaptureMouse(SDL_FALSE);
                {
                    const Vector2 p = px(e.button.x, e.button.y);
                    queuePointer(PointerEvent::Type::Up, 0, p.x, p.y);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers keep one pointer id (1..10) from down to up.
                int slot = -1;
                // Looks for the slot this finger took when it went down. SDL's finger ids are
                // arbitrary numbers, so the slot index supplies the small stable pointer id.
                for (int s = 0; s < kFingerSlots; ++s)
                    if (im.fingerUsed[static_cast<std::size_t>(s)] && im.fingers[static_cast<std::size_t>(s)] == e.tfinger.fingerId) slot = s;
                // A new finger takes the lowest free slot. One that is somehow down already keeps
                // the slot it has.
                if (e.type == SDL_FINGERDOWN && slot < 0)
                    for (int s = 0; s < kFingerSlots && slot < 0; ++s)
                        if (!im.fingerUsed[static_cast<std::size_t>(s)]) {
                            slot = s;
                            im.fingerUsed[static_cast<std::size_t>(s)] = true;
                            im.fingers[static_cast<std::size_t>(s)] = e.tfinger.fingerId;
                        }
                // An eleventh finger gets no slot, so its down, moves and up are all dropped here.
                if (slot < 0) break;
                // Finger positions come as fractions of the window with y pointing down, so they
                // are scaled by the drawable size and flipped.
                const float x = e.tfinger.x * static_cast<float>(drawW_), y = (1.0f - e.tfinger.y) * static_cast<float>(drawH_);
                const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                           : PointerEvent::Type::Drag;
                queuePointer(type, 1 + slot, x, y);
                // Freed only after the up has been queued under its id; the next finger to land
                // may then reuse the number.
                if (e.type == SDL_FINGERUP) im.fingerUsed[static_cast<std::size_t>(slot)] = false;
                break;
            }
            default: break;
        }
    }
    // Set before the events are pushed, so code handling them sees the size their positions were
    // computed for.
    Screen::setWindowSize(drawW_, drawH_);
    for (const PointerEvent& p : im.pending) Input::push(p);
}

// Carries out a window size the game has asked for and then reports the real size back. Sizes in
// requestW_ and requestH_ are the last ones acted on, not the window's current size.
void SdlBackend::applyScreenRequest() {
    // The stamp tells whether a request was made since the last look, so an unchanged one costs a
    // single comparison.
    if (Screen::requestStamp() != seenStamp_) {
        seenStamp_ = Screen::requestStamp();
        // Read before the setWindowSize call below overwrites what Screen reports.
        const int w = Screen::width(), h = Screen::height();
        // A size the game has not asked for before resizes the window; the same size asked again
        // (the game re-asserts it every frame) leaves a window the user resized alone.
        if ((w != requestW_ || h != requestH_) && !fullScreen_) {
            // Recorded only outside full screen, so a size first asked for in full screen still
            // counts as new when the game asserts it again in a window.
            requestW_ = w;
            requestH_ = h;
            int ww = 0, wh = 0;
            SDL_GetWindowSize(impl_->window, &ww, &wh);
            // Requests are in pixels but SDL sizes windows in its own units, so the size is
            // divided by this and rounded: 1281 pixels at scale 2 is 640.5 and becomes 641.
            const float scale = static_cast<float>(drawW_) / static_cast<float>(std::max(ww, 1));
            // No larger than the display can show: a size from a damaged store (100000 x 100000)
            // would otherwise reach the window system, which refuses it and ends the program.
            int nw = static_cast<int>(static_cast<float>(w) / scale + 0.5f);
            int nh = static_cast<int>(static_cast<float>(h) / scale + 0.5f);
            SDL_Rect usable{};
            // Uses the display the window is on now. SDL gives a negative index on failure, in
            // which case the first display is used.
            if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(impl_->window), 0), &usable) == 0 &&
                usable.w > 0 && usable.h > 0) {
                nw = std::min(nw, usable.w);
                nh = std::min(nh, usable.h);
            }
            SDL_SetWindowSize(impl_->window, std::max(nw, 1), std::max(nh, 1));
            // Read back rather than assumed, because the window system decides the final size.
            SDL_GL_GetDrawableSize(impl_->window, &drawW_, &drawH_);
        }
    }
    // The screen reports what the window really is (the resize may be refused or pending).
    Screen::setWindowSize(drawW_, drawH_);
    Screen::setFullScreenState(fullScreen_);
}

// Matches the offscreen buffers to the drawable size and the anti-aliasing setting. It runs each
// frame and returns early when nothing has changed. Hardware GL uses multisampling, a software
// renderer the smoothing pass, never both.
void SdlBackend::resizeTargets() {
    Impl& im = *impl_;
    const int aa = QualitySettings::antiAliasing();
    // Capped by the driver's limit: a setting of 8 on a driver that allows 4 gives 4. A setting of
    // 1 or less, or a software renderer, gives 0.
    int samples = aa > 1 ? std::min(aa, im.maxSamples) : 0;
    if (samples < 2 || im.software) samples = 0;
    smoothing_ = im.software && aa > 1 ? aa : 0;
    // The smoothed size is compared with 0 while smoothing is off, so switching it on or off
    // counts as a change even if the window size stays the same.
    if (targetW_ == drawW_ && targetH_ == drawH_ && targetSamples_ == samples && smoothedW_ == (smoothing_ ? drawW_ : 0) &&
        smoothedH_ == (smoothing_ ? drawH_ : 0))
        return;
    targetW_ = drawW_;
    targetH_ = drawH_;
    targetSamples_ = samples;
    smoothedW_ = smoothing_ ? drawW_ : 0;
    smoothedH_ = smoothing_ ? drawH_ : 0;
    if (smoothing_) {
        // The names are made once and kept; later resizes just give them new storage.
        if (!im.sceneFbo) {
            glGenFramebuffers(1, &im.sceneFbo);
            glGenTextures(1, &im.sceneColour);
        }
        glBindTexture(GL_TEXTURE_2D, im.sceneColour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, drawW_, drawH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The textures have no mipmaps, and GL's default minifying filter expects them, so a
        // filter has to be set before the texture can be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, im.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, drawW_, drawH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, im.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, drawW_, drawH_);
    glBindFramebuffer(GL_FRAMEBUFFER, im.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, im.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, im.depth);
    if (smoothing_) {
        glBindFramebuffer(GL_FRAMEBUFFER, im.sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, im.sceneColour, 0);
        // Shares the depth buffer of the main frame, which has the same size. That saves a second
        // one, and drawing in either framebuffer overwrites depth seen by the other.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, im.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) smoothing_ = 0;
    }
    if (samples) {
        if (!im.msFbo) {
            glGenFramebuffers(1, &im.msFbo);
            glGenRenderbuffers(1, &im.msColour);
            glGenRenderbuffers(1, &im.msDepth);
        }
        // Colour and depth are both allocated with the same sample count, as a framebuffer must
        // have to be complete.
        glBindRenderbuffer(GL_RENDERBUFFER, im.msColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, drawW_, drawH_);
        glBindRenderbuffer(GL_RENDERBUFFER, im.msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, drawW_, drawH_);
        glBindFramebuffer(GL_FRAMEBUFFER, im.msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, im.msColour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, im.msDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) targetSamples_ = 0;
    }
    // After a reallocation the window is bound, so render has to bind its target afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one frame. The order matters: size requests first, since they can change the drawable
// size; then the buffers; then scene, resolve or smoothing, HUD and swap.
void SdlBackend::render(Runtime& rt) {
    Impl& im = *impl_;
    applyScreenRequest();
    // Comes before the early return, so sound goes on while the window is minimised or drawing is
    // off.
    im.audio.update(rt);
    if (drawW_ <= 0 || drawH_ <= 0 || !drawing_) return;  // minimised, or not drawing
    resizeTargets();
    // The scene's target: the multisampled buffer if there is one, else the picture to be
    // smoothed, else the frame itself.
    const GLuint target = targetSamples_ > 0 ? im.msFbo : smoothing_ ? im.sceneFbo : im.fbo;
    // Where the picture is finished: the offscreen frame, or the window itself when the frame need
    // not be kept and a pass (the edge pass, the multisample resolve) has to copy it anyway.
    const bool direct = present_ && !keepFrames_ && target != im.fbo;
    // Framebuffer 0 is the window. When the scene was drawn straight into the frame there is no
    // extra pass to redirect, so direct is false and the frame is copied at the end.
    const GLuint finish = direct ? 0 : im.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    im.scene.render(rt, drawW_, drawH_);
    if (smoothing_) {
        glBindFramebuffer(GL_FRAMEBUFFER, finish);
        im.smooth.apply(im.sceneColour, drawW_, drawH_, smoothing_);
    }
    // The HUD goes over the resolved picture: its edges are its own, and blending it sample by
    // sample would cost as much as the 3D view again in a software renderer.
    if (target == im.msFbo) {
        // Blitting from a multisampled buffer averages its samples. GL requires source and
        // destination rectangles of equal size for this.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, im.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finish);
        glBlitFramebuffer(0, 0, drawW_, drawH_, 0, 0, drawW_, drawH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The blit needed separate read and draw bindings; this points both at the finished
        // picture before the HUD is drawn into it.
        glBindFramebuffer(GL_FRAMEBUFFER, finish);
    }
    im.ui.render(rt, drawW_, drawH_);
    // Drawing straight to the window leaves nothing current in the offscreen frame, so readFrame
    // must refuse until a frame goes through it again.
    rendered_ = !direct;
    if (present_) {
        if (!direct) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, im.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, drawW_, drawH_, 0, 0, drawW_, drawH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        SDL_GL_SwapWindow(im.window);
    } else {
        // No swap will push the commands out, so they are flushed here to start the driver working
        // on them.
        glFlush();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies the last offscreen frame into rgba with the top row first. Returns false, with the
// outputs untouched, if no frame was kept.
bool SdlBackend::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (!rendered_ || targetW_ <= 0 || targetH_ <= 0) return false;
    // Uses the size of the buffers, not of the window, which may have been resized since the frame
    // was drawn.
    width = targetW_;
    height = targetH_;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> up(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(up.size());
    // GL hands over the bottom row first, so rows are copied in reverse: with a height of 3,
    // output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&up[row * static_cast<std::size_t>(height - 1 - y)], row, &rgba[row * static_cast<std::size_t>(y)]);
    // The frame is opaque; blending may leave alpha below one where translucent things were drawn.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// Unlike readFrame this keeps the alpha as drawn and leaves the bottom row first.
bool SdlBackend::readTarget(const Tag& name, std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    return impl_->scene.readTarget(name, rgba, width, height);
}

// Writes the last frame as a PNG. If there is none, the message depends on keepFrames_: either
// nothing was drawn yet, or frames went straight to the window.
bool SdlBackend::saveScreenshot(const std::string& file, std::string& error) const {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!readFrame(px, w, h)) {
        error = keepFrames_ ? "no frame was rendered" : "the window does not keep its frames";
        return false;
    }
    return writePng(file, px.data(), w, h, error);
}

}  // namespace engine::sdl
