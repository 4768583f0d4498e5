// SDL backend: a window that shows the screen through the colour table,
// the mouse and keyboard, speaker sound, and real time.
//
// Picture: the 320 x 200 screen is first enlarged by a whole factor with
// nearest-neighbour pixels, then fitted into the window (4:3 by default,
// 16:10 with --no-aspect) with smooth filtering, so pixels stay sharp and
// equal whatever the window's size; the rest of the window is black.
//
// Clock: the same virtual clock as the headless backend (0.1 ms more at
// every input poll, a wait's end after a wait), held to real time: a wait
// sleeps until real time reaches its end, and a poll that finds the clock
// more than 2 ms ahead of real time sleeps, so a loop that only polls runs
// at the clock's pace too. Real time is counted from an origin that moves
// on by the time the program runs late, so a machine too slow for the
// program slows it down evenly instead of hurrying it afterwards. Only a
// program that polls without waiting for a while, and falls behind real
// time doing so, has its clock set forward to real time (the recording
// keeps that, see recording.h); a replay never does it by itself.
//
// Pacing: polls pump events at most once a refresh (1/70 s). The picture
// is presented at the start of every wait whose picture was not shown yet
// (even when the program is late, so that every frame of a program paced
// by waits is seen), then at each refresh while the wait has time for it;
// and by polls only when the program has not waited for a while.
//
// Keys: Alt+Enter toggles fullscreen; F12 writes a screenshot "shotNNNN.pcx"
// (the raw 320 x 200 screen and colour table) into the current directory.
// With the player's keys (the game): P pauses and P again goes on, the
// window losing the focus pauses until it has it back (unless turned off),
// and + and - set the volume in steps of 10. A pause keeps the picture,
// stops the clock and the sound, and is unseen by the program: it happens
// inside an event pump, so recordings and replays do not know of it.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/internal.h"
#include "platform/recording.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"

namespace platform::detail {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRefresh = 1.0 / kRefreshHz;
// A picture older than this is presented even if that makes a wait late.
constexpr auto kStale = std::chrono::milliseconds(100);
// Polls present the picture when the program has not waited for this long.
constexpr auto kPollPresent = std::chrono::milliseconds(50);
// A poll more than this ahead of real time sleeps.
constexpr double kPollAhead = 0.002;
// A program that has not waited for kCatchUpAfter and whose clock is behind
// real time by more than kCatchUpLag gets its clock set to real time.
constexpr auto kCatchUpAfter = std::chrono::milliseconds(100);
constexpr double kCatchUpLag = 0.05;

class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(const Options& o);
    ~SdlBackend() override;

    bool headless() const override { return false; }
    double now() override { return clock_; }
    void poll() override;
    void wait_until(double t) override;
    void set_time(double t) override {
        clock_ = t;
        if (audio_) audio_->program_at(clock_);
    }
    void sound(double start, double end, double hz) override {
        if (audio_) audio_->add(start, end, hz);
    }
    void mode_changed() override { pump_and_present(); }
    void mouse_moved() override;
    void mouse_queried() override;
    void title_changed(const std::string& title) override {
        SDL_SetWindowTitle(window_, title.c_str());
    }

  private:
    Clock::time_point start() const { return Clock::time_point(Clock::duration(start_ns_.load())); }
    double seconds(Clock::time_point p) const {
        return std::chrono::duration<double>(p - start()).count();
    }
    Clock::time_point real_time(double t) const {
        return start() +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(t));
    }
    // Moves the origin on so that real time reads t now (the program is late).
    void absorb_lateness(Clock::time_point n, double t) {
        double late = seconds(n) - t;
        if (late > 0)
            start_ns_ +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(late))
                    .count();
    }
    void catch_up(Clock::time_point n);
    void pump_events();
    void pump_and_present();
    void handle(const SDL_Event& e);
    void present();
    void layout();
    void to_driver(int wx, int wy, int& dx, int& dy) const;
    void apply_motion();
    static int button_bit(const SDL_Event& e);
    void apply_button(const SDL_Event& e, bool move_to_event);
    void next_held_buttons();
    bool player_key(const SDL_Keysym& ks);
    void pause(bool by_focus);

    Options options_;
    // The session clock (virtual, see above).
    double clock_ = 0.0;
    // Real time of clock 0; it moves on by the time the program runs late,
    // and the audio thread reads it.
    std::atomic<Clock::rep> start_ns_{0};
    Clock::time_point next_pump_;
    Clock::time_point last_wait_;    // when the last wait ended
    Clock::time_point last_present_; // when the picture was last presented
    // Button changes waiting until the program has read the one before.
    std::deque<SDL_Event> held_buttons_;
    int unseen_bits_ = 0; // buttons changed since the program last read them
    Clock::time_point changed_at_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // 320 x 200
    SDL_Texture* upscaled_ = nullptr; // 320 m x 200 m, nearest from texture_
    int up_factor_ = 0;
    SDL_Rect dest_{};      // picture in renderer output pixels
    SDL_FRect dest_win_{}; // picture in window coordinates
    std::unique_ptr<SdlAudio> audio_;
    std::vector<std::uint32_t> frame_;
    std::vector<std::uint32_t> shown_; // the picture last presented
    bool dirty_ = true;                // the window needs drawing anyway
    bool software_ = false;
    int windowed_w_ = 0, windowed_h_ = 0; // window size before fullscreen
    Clock::duration pump_cost_{};         // how long a pump and present takes (recent peak)
    bool replaying_ = false;              // a script gives the input (and clock settings)
    bool drop_text_ = false;
    bool window_closing_ = false; // this pump saw the window's close button
    bool motion_pending_ = false;
    int motion_x_ = 0, motion_y_ = 0;
    bool captured_ = false;
    std::uint64_t frames_ = 0;
};

SdlBackend::SdlBackend(const Options& o) : options_(o) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        throw PlatformError("cannot open a window (" + why +
                            "); to run without a display, use --headless");
    }
    // SDL falls back to drivers that show nothing when there is no display;
    // those are taken only when asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string drv = driver ? driver : "";
    if (!SDL_getenv("SDL_VIDEODRIVER") &&
        (drv == "offscreen" || drv == "dummy" || drv == "evdev")) {
        SDL_Quit();
        throw PlatformError("no display to open a window on (DISPLAY is not set); to run "
                            "without a display, use --headless");
    }
    int scale = o.scale;
    const int aspect_h = o.aspect ? 240 : 200;
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    if (scale > 1 && (320 * scale > usable.w || aspect_h * scale > usable.h)) {
        // A window larger than the desktop cannot be seen whole.
        int fit = std::max(1, std::min(usable.w / 320, usable.h / aspect_h));
        std::fprintf(stderr,
                     "note: --scale %d is larger than the desktop (%d x %d); the window uses "
                     "scale %d\n",
                     scale, usable.w, usable.h, fit);
        scale = fit;
    }
    if (scale <= 0) {
        scale = 1;
        while (320 * (scale + 1) <= usable.w * 9 / 10 &&
               aspect_h * (scale + 1) <= usable.h * 9 / 10)
            ++scale;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               320 * scale, aspect_h * scale, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw PlatformError("cannot open a window (" + why +
                            "); to run without a display, use --headless");
    }
    SDL_SetWindowMinimumSize(window_, 320, aspect_h);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw PlatformError("cannot draw into the window (" + why + ")");
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) {
        std::string why = SDL_GetError();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw PlatformError("cannot create the screen texture (" + why + ")");
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    frame_.resize(kScreenBytes);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    replaying_ = !o.script.empty() || !o.script_text.empty();
    start_ns_ = Clock::now().time_since_epoch().count();
    next_pump_ = last_wait_ = last_present_ = Clock::now();
    if (!o.mute) {
        audio_ = std::make_unique<SdlAudio>([this] { return seconds(Clock::now()); });
        if (!audio_->open())
            audio_.reset();
        else
            audio_->set_volume(o.volume);
    }
    layout();
    present();
}

SdlBackend::~SdlBackend() {
    audio_.reset();
    if (captured_) SDL_CaptureMouse(SDL_FALSE);
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlBackend::poll() {
    using namespace std::chrono;
    clock_ += kPollStep;
    if (audio_) audio_->program_at(clock_);
    auto n = Clock::now();
    double ahead = clock_ - seconds(n);
    if (ahead > kPollAhead) {
        std::this_thread::sleep_for(duration<double>(ahead - kPollAhead / 2));
        n = Clock::now();
    } else if (!replaying_ && n - last_wait_ > kCatchUpAfter && -ahead > kCatchUpLag) {
        catch_up(n);
    }
    if (n < next_pump_) return;
    if (n - last_wait_ < kPollPresent) {
        // The program waits often: its next wait presents the picture.
        pump_events();
        return;
    }
    // A tone about to end is not made late by a slow presentation; the
    // wait for it, or the next poll, presents instead.
    double left = session().tone_end - seconds(n);
    if (left > 0 && left < duration<double>(pump_cost_).count() + 0.002 && n - next_pump_ < kStale)
        return;
    pump_and_present();
}

void SdlBackend::catch_up(Clock::time_point n) {
    // The clock goes to real time as the recording writes it (four
    // decimals), so that a replay sets exactly the same value.
    double t = std::strtod(format_time(seconds(n)).c_str(), nullptr);
    if (!(t > clock_)) return;
    clock_ = t;
    record_clock(session(), t);
}

void SdlBackend::wait_until(double t) {
    using namespace std::chrono;
    auto target = real_time(t);
    // The picture drawn since the last wait is shown at the start of this
    // one, even when the program is late (at most once a refresh: a tune's
    // many short waits do not present each).
    const auto refresh = duration_cast<Clock::duration>(duration<double>(kRefresh));
    bool first = Clock::now() - last_present_ >= refresh;
    while (true) {
        auto n = Clock::now();
        if (first) {
            first = false;
            pump_and_present();
            if (session().quit) break;
            continue;
        }
        if (n >= target) break;
        // A pump that would run past the end of the wait is left to the
        // next wait, so waits end on time even where presenting is slow.
        // (Unless the picture is getting stale: then the wait runs late.)
        if (n >= next_pump_ && (target - n > pump_cost_ || n - next_pump_ > kStale)) {
            pump_and_present();
            if (session().quit) break;
            continue;
        }
        // Sleeps to the end (a timer wakes up within a fraction of a
        // millisecond); yielding or spinning instead would hand the rest
        // of a time slice to any busy program on a loaded machine, and
        // make the wait later, not earlier.
        auto until = n >= next_pump_ ? target : std::min(target, next_pump_);
        std::this_thread::sleep_for(until - n);
    }
    if (t > clock_) clock_ = t;
    if (audio_) audio_->program_at(clock_);
    last_wait_ = Clock::now();
    // Time the program spent late is not made up later.
    absorb_lateness(last_wait_, clock_);
}

void SdlBackend::layout() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ow <= 0 || oh <= 0) ow = ww, oh = wh;
    const double pic_w = 320.0, pic_h = options_.aspect ? 240.0 : 200.0;
    double s = std::min(ow / pic_w, oh / pic_h);
    int dw = std::max(1, static_cast<int>(std::floor(pic_w * s)));
    int dh = std::max(1, static_cast<int>(std::floor(pic_h * s)));
    dest_ = {(ow - dw) / 2, (oh - dh) / 2, dw, dh};
    double kx = ww > 0 && ow > 0 ? static_cast<double>(ww) / ow : 1.0;
    double ky = wh > 0 && oh > 0 ? static_cast<double>(wh) / oh : 1.0;
    dest_win_ = {static_cast<float>(dest_.x * kx), static_cast<float>(dest_.y * ky),
                 static_cast<float>(dest_.w * kx), static_cast<float>(dest_.h * ky)};
    // Enlarge by whole factors until the picture is at least as big as its
    // place, then let the final fit filter smoothly (unless it is exact).
    int m = std::clamp(static_cast<int>(std::ceil(static_cast<double>(dh) / 200.0)), 1, 8);
    bool exact = dw % 320 == 0 && dh % 200 == 0;
    if (exact) m = 0;
    if (m != up_factor_) {
        if (upscaled_) SDL_DestroyTexture(upscaled_);
        upscaled_ = nullptr;
        up_factor_ = m;
        if (m > 0) {
            upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, 320 * m, 200 * m);
            if (upscaled_) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
        }
    }
}

void SdlBackend::to_driver(int wx, int wy, int& dx, int& dy) const {
    double fx = (wx + 0.5 - dest_win_.x) / dest_win_.w;
    double fy = (wy + 0.5 - dest_win_.y) / dest_win_.h;
    dx = static_cast<int>(std::floor(fx * 640.0));
    dy = static_cast<int>(std::floor(fy * 200.0));
    dx = std::clamp(dx, 0, 639);
    dy = std::clamp(dy, 0, 199);
}

void SdlBackend::mouse_moved() {
    if (SDL_GetMouseFocus() != window_) return;
    const auto& m = session().mouse;
    int wx = static_cast<int>(dest_win_.x + (m.x + 0.5) * dest_win_.w / 640.0);
    int wy = static_cast<int>(dest_win_.y + (m.y + 0.5) * dest_win_.h / 200.0);
    SDL_WarpMouseInWindow(window_, wx, wy);
    // The motion event of the warp would only repeat the position.
    SDL_FlushEvent(SDL_MOUSEMOTION);
    motion_pending_ = false;
}

void SdlBackend::apply_motion() {
    if (!motion_pending_) return;
    motion_pending_ = false;
    int dx = 0, dy = 0;
    to_driver(motion_x_, motion_y_, dx, dy);
    const auto& m = session().mouse;
    input_mouse(dx, dy, m.buttons);
}

void SdlBackend::handle(const SDL_Event& e) {
    auto& s = session();
    bool drop_text = drop_text_;
    drop_text_ = false;
    switch (e.type) {
    case SDL_QUIT:
        // Without a close of the window just before, the quit comes from a
        // signal (kill, Ctrl+C): final even for a program that asks first.
        if (!s.quit) record_input(s, "quit");
        s.quit = true;
        if (!window_closing_) s.quit_final = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (options_.player_keys && options_.focus_pause) pause(true);
            apply_motion();
            held_buttons_.clear();
            unseen_bits_ = 0;
            release_all_buttons();
            if (captured_) {
                SDL_CaptureMouse(SDL_FALSE);
                captured_ = false;
            }
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_RESIZED) {
            layout();
            dirty_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
            dirty_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (!s.quit) record_input(s, "quit");
            s.quit = true;
            window_closing_ = true;
        }
        break;
    case SDL_KEYDOWN: {
        const auto& ks = e.key.keysym;
        if ((ks.sym == SDLK_RETURN || ks.sym == SDLK_KP_ENTER) && (ks.mod & KMOD_ALT)) {
            if (!e.key.repeat) {
                bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                if (!full) SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                // Back in a window, its old size (some window managers
                // leave the fullscreen size behind).
                if (full && windowed_w_ > 0) SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
                layout();
                dirty_ = true;
            }
            break;
        }
        if (ks.sym == SDLK_F12) {
            if (!e.key.repeat) write_numbered_screenshot();
            break;
        }
        if (options_.player_keys && player_key(ks)) {
            drop_text_ = true;
            break;
        }
        bool text_follows = false;
        std::string key = dos_key(ks, text_follows);
        if (!key.empty()) {
            input_key(key);
            drop_text_ = text_follows;
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (!drop_text)
            for (char c : dos_text(e.text.text))
                input_key(std::string(1, c));
        break;
    case SDL_MOUSEMOTION:
        motion_pending_ = true;
        motion_x_ = e.motion.x;
        motion_y_ = e.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (button_bit(e) == 0) break;
        // A button changes at most once between two reads of the program:
        // while its last change is unread, its next one (and everything
        // after) waits its turn, so that a click shorter than the program's
        // polling interval is still seen down and then up. Changes of
        // different buttons (both pressed together) go through at once.
        if ((unseen_bits_ & button_bit(e)) != 0 || !held_buttons_.empty()) {
            held_buttons_.push_back(e);
            break;
        }
        apply_button(e, true);
        break;
    default:
        break;
    }
}

// P and the volume keys, without Ctrl or Alt; true when the key was one.
bool SdlBackend::player_key(const SDL_Keysym& ks) {
    if (ks.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
    switch (ks.sym) {
    case SDLK_p:
        pause(false);
        return true;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        options_.volume = std::min(100, options_.volume + 10);
        if (audio_) audio_->set_volume(options_.volume);
        return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        options_.volume = std::max(0, options_.volume - 10);
        if (audio_) audio_->set_volume(options_.volume);
        return true;
    default:
        return false;
    }
}

void SdlBackend::pause(bool by_focus) {
    auto& s = session();
    const auto began = Clock::now();
    SDL_SetWindowTitle(window_, (options_.title + " (paused: P goes on)").c_str());
    if (audio_) audio_->pause(true);
    bool paused = true;
    while (paused && !s.quit) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        switch (e.type) {
        case SDL_QUIT:
            record_input(s, "quit");
            s.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                record_input(s, "quit");
                s.quit = true;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && by_focus) {
                paused = false;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_RESIZED) {
                layout();
                dirty_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                dirty_ = true;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) break;
            if (e.key.keysym.sym == SDLK_p)
                paused = false;
            else
                player_key(e.key.keysym);
            break;
        default:
            break; // the mouse and typed text wait for no one during a pause
        }
        if (dirty_) present();
    }
    // The P's typed text is not for the program; a button let go during the
    // pause is up afterwards.
    SDL_FlushEvent(SDL_TEXTINPUT);
    Uint32 real = SDL_GetMouseState(nullptr, nullptr);
    int down = ((real & SDL_BUTTON_LMASK) ? 1 : 0) | ((real & SDL_BUTTON_RMASK) ? 2 : 0) |
               ((real & SDL_BUTTON_MMASK) ? 4 : 0);
    if (!s.quit && (s.mouse.buttons & ~down) != 0) {
        held_buttons_.clear();
        unseen_bits_ = 0;
        input_mouse(s.mouse.x, s.mouse.y, s.mouse.buttons & down);
    }
    // The clock stood still: real time moves on by the pause.
    start_ns_ += (Clock::now() - began).count();
    if (audio_) audio_->pause(false);
    SDL_SetWindowTitle(window_, options_.title.c_str());
}

int SdlBackend::button_bit(const SDL_Event& e) {
    return e.button.button == SDL_BUTTON_LEFT     ? 1
           : e.button.button == SDL_BUTTON_RIGHT  ? 2
           : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                  : 0;
}

void SdlBackend::apply_button(const SDL_Event& e, bool move_to_event) {
    auto& s = session();
    int bit = button_bit(e);
    if (move_to_event) {
        motion_pending_ = true;
        motion_x_ = e.button.x;
        motion_y_ = e.button.y;
    }
    apply_motion();
    int buttons = s.mouse.buttons;
    buttons = e.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
    input_mouse(s.mouse.x, s.mouse.y, buttons);
    if (unseen_bits_ == 0) changed_at_ = Clock::now();
    unseen_bits_ |= bit;
    // Keep the pointer while a button is down, so a release outside the
    // window still arrives.
    bool want = (SDL_GetMouseState(nullptr, nullptr) != 0) || buttons != 0;
    if (want != captured_) {
        SDL_CaptureMouse(want ? SDL_TRUE : SDL_FALSE);
        captured_ = want;
    }
}

void SdlBackend::next_held_buttons() {
    unseen_bits_ = 0;
    // Applied where the pointer is now: the motion since has been applied.
    while (!held_buttons_.empty() && (unseen_bits_ & button_bit(held_buttons_.front())) == 0) {
        SDL_Event e = held_buttons_.front();
        held_buttons_.pop_front();
        apply_button(e, false);
    }
}

void SdlBackend::mouse_queried() {
    if (unseen_bits_ != 0) next_held_buttons();
}

void SdlBackend::pump_events() {
    auto n = Clock::now();
    // A program that does not read the buttons does not hold later
    // changes back for long.
    while (unseen_bits_ != 0 && n - changed_at_ > std::chrono::milliseconds(250))
        next_held_buttons();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
    window_closing_ = false;
    apply_motion();
    drop_text_ = false;
    next_pump_ =
        n + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRefresh));
}

void SdlBackend::pump_and_present() {
    auto n = Clock::now();
    pump_events();
    present();
    auto done = Clock::now();
    last_present_ = done;
    // The recent peak: a slow pump counts at once, and is forgotten slowly.
    pump_cost_ = std::max(done - n, pump_cost_ - pump_cost_ / 16);
}

void SdlBackend::present() {
    if (session_running() && session().graphics_mode) {
        bool blink = (static_cast<long>(now() * 4.0) & 1) == 0;
        compose_frame(frame_.data(), blink);
    } else {
        std::fill(frame_.begin(), frame_.end(), 0xFF000000u);
    }
    // An unchanged picture is not drawn again unless the window needs it.
    if (!dirty_ && frame_ == shown_) return;
    dirty_ = false;
    shown_ = frame_;
    ++frames_;
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), kScreenWidth * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    if (upscaled_ && SDL_SetRenderTarget(renderer_, upscaled_) == 0) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, upscaled_, nullptr, &dest_);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dest_);
    }
    SDL_RenderPresent(renderer_);
}

} // namespace

std::unique_ptr<Backend> make_sdl_backend(const Options& options) {
    return std::make_unique<SdlBackend>(options);
}

} // namespace platform::detail
