// Browser backend: the page's canvas shows the screen through the colour
// table, the page's mouse and keyboard events are the input, WebAudio plays
// the speaker's tones, and the browser's clock is the time. The program's
// blocking loops run through ASYNCIFY: every wait, and every poll that
// finds a refresh (1/70 s) due, presents the picture and gives the browser
// its turn (emscripten_sleep), which is when events arrive and the page is
// painted.
//
// Clock: as in the window, real time since the start less the time the
// program ran late to its own waits, so that after every wait the clock
// reads the wait's end exactly.
//
// Replays: with an input script the backend keeps the headless backend's
// virtual time instead (0.1 ms a poll, waits jump to their end) and counts
// as headless, so a replay in the page goes tick for tick as it goes
// without a window; the picture is presented and the browser served at
// least every 1/70 s of real time. The page paces the replay to real time,
// or lets it run as fast as it can.
//
// The picture's layout (a 4:3 box fitted into the page, whole-factor
// enlargement, then a smooth fit), the mapping of pointer positions through
// it, storage and downloads are the page's half, in luminar_web.lib.js.
//
// This build has no SDL: the window backend's factory makes this backend.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/internal.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_keys.h"

extern "C" {
// The page's half (luminar_web.lib.js).
void luminar_web_open(const char* title, int aspect);
void luminar_web_close();
void luminar_web_present(const std::uint8_t* rgba);
int luminar_web_to_driver(double client_x, double client_y);
int luminar_web_keys_wanted();
void luminar_web_toggle_fullscreen();
void luminar_web_audio_open();
void luminar_web_audio_close();
int luminar_web_replay_fast();
void luminar_web_offer_download(const char* path);
void luminar_web_set_title(const char* title);
void luminar_web_guard_unload(int on);
}

namespace platform::detail {

namespace {

constexpr double kRefresh = 1.0 / kRefreshHz;

struct WebEvent {
    enum class Kind { Motion, Down, Up, Key, Blur } kind;
    int x = 0, y = 0; // driver units (motion, buttons)
    int bit = 0;      // button bit
    std::string key;  // DOS key
};

class WebBackend;
WebBackend* g_backend = nullptr;

class WebBackend final : public Backend {
  public:
    explicit WebBackend(const Options& o);
    ~WebBackend() override;

    bool headless() const override { return replay_; }
    double now() override { return replay_ ? vtime_ : real_seconds(); }
    void set_time(double t) override {
        if (replay_)
            vtime_ = t;
        else
            start_ms_ = emscripten_get_now() - t * 1000.0;
    }
    void poll() override;
    void wait_until(double t) override;
    void sound(double start, double end, double hz) override {
        if (!options_.mute) audio_.add(start, end, hz);
    }
    void mode_changed() override { present(); }
    void title_changed(const std::string& title) override { luminar_web_set_title(title.c_str()); }
    void unsaved_work_changed(bool unsaved) override { luminar_web_guard_unload(unsaved ? 1 : 0); }
    void mouse_queried() override {
        if (unseen_bits_ != 0) next_held_buttons();
    }

    void queue(WebEvent e) { events_.push_back(std::move(e)); }
    void audio_fill(float* out, int n, double rate) { audio_.fill(out, n, rate); }

  private:
    double real_seconds() const { return (emscripten_get_now() - start_ms_) / 1000.0; }
    void pump_and_present();
    void give_turn(double ms);
    void handle(const WebEvent& e);
    void apply_button(const WebEvent& e, bool move_to_event);
    void next_held_buttons();
    void present();
    void replay_step();

    Options options_;
    bool replay_ = false;
    double vtime_ = 0.0;                // replay: virtual time
    double start_ms_ = 0.0;             // origin of the real clock (ms)
    double replay_origin_ms_ = 0.0;     // replay: real time of virtual 0
    double next_pump_ = 0.0;            // real seconds
    double last_turn_ms_ = 0.0;         // when the browser last had its turn
    std::deque<WebEvent> events_;       // arrived since the last pump
    std::deque<WebEvent> held_buttons_; // button changes waiting their turn
    int unseen_bits_ = 0;
    double changed_at_ms_ = 0.0;
    std::vector<std::uint32_t> frame_;
    std::vector<std::uint8_t> rgba_;
    std::vector<std::uint32_t> shown_;
    WebAudio audio_;
};

// Pointer events through the letterbox into driver units.
void to_driver(double cx, double cy, int& dx, int& dy) {
    int packed = luminar_web_to_driver(cx, cy);
    dx = packed & 0xFFFF;
    dy = (packed >> 16) & 0xFFFF;
}

int button_bit(unsigned short button) {
    return button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 4 : 0;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!g_backend) return EM_FALSE;
    WebEvent ev{};
    to_driver(e->clientX, e->clientY, ev.x, ev.y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        ev.kind = WebEvent::Kind::Motion;
        g_backend->queue(ev);
        return EM_FALSE;
    }
    ev.bit = button_bit(e->button);
    if (ev.bit == 0) return EM_FALSE;
    // Presses come from the picture and its bars only; a release counts
    // only for a button pressed there (not for a click on the page's bar).
    static int pressed = 0;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        pressed |= ev.bit;
        ev.kind = WebEvent::Kind::Down;
    } else {
        if (!(pressed & ev.bit)) return EM_FALSE;
        pressed &= ~ev.bit;
        ev.kind = WebEvent::Kind::Up;
    }
    g_backend->queue(ev);
    // No text selection or middle-button scrolling from a press.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void*) {
    if (!g_backend || !luminar_web_keys_wanted()) return EM_FALSE;
    std::string_view key = e->key, code = e->code;
    // Alt+Enter toggles fullscreen (here, inside the browser's event, where
    // a page may ask for it); F12 saves a screenshot and offers it.
    if (key == "Enter" && e->altKey) {
        if (!e->repeat) luminar_web_toggle_fullscreen();
        return EM_TRUE;
    }
    if (key == "F12") {
        if (!e->repeat) {
            const std::string name = write_numbered_screenshot();
            if (!name.empty()) luminar_web_offer_download(name.c_str());
        }
        return EM_TRUE;
    }
    WebKey k;
    k.key = key;
    k.code = code;
    k.shift = e->shiftKey;
    k.ctrl = e->ctrlKey;
    k.alt = e->altKey;
    std::string dos = dos_key_from_web(k);
    if (dos.empty()) return EM_FALSE;
    WebEvent ev{};
    ev.kind = WebEvent::Kind::Key;
    ev.key = std::move(dos);
    g_backend->queue(std::move(ev));
    return EM_TRUE;
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
    if (g_backend) g_backend->queue(WebEvent{WebEvent::Kind::Blur, 0, 0, 0, {}});
    return EM_FALSE;
}

// Takes the page's mouse, keyboard and focus events (presses from the
// picture's stage only), or gives them up.
void listen(bool on) {
    const auto mouse = on ? on_mouse : nullptr;
    emscripten_set_mousedown_callback("#stage", nullptr, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                    on ? on_key : nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                 on ? on_blur : nullptr);
}

WebBackend::WebBackend(const Options& o)
    : options_(o), replay_(!o.script.empty() || !o.script_text.empty()),
      audio_([this] { return now(); }) {
    luminar_web_open(o.title.c_str(), o.aspect ? 1 : 0);
    frame_.resize(kScreenBytes);
    rgba_.resize(kScreenBytes * 4);
    start_ms_ = emscripten_get_now();
    replay_origin_ms_ = start_ms_;
    last_turn_ms_ = start_ms_;
    g_backend = this;
    listen(true);
    if (!o.mute) luminar_web_audio_open();
    present();
}

WebBackend::~WebBackend() {
    listen(false);
    luminar_web_audio_close();
    luminar_web_close();
    g_backend = nullptr;
}

void WebBackend::give_turn(double ms) {
    emscripten_sleep(static_cast<unsigned>(std::max(0.0, ms)));
    last_turn_ms_ = emscripten_get_now();
}

void WebBackend::poll() {
    if (replay_) {
        vtime_ += kPollStep;
        replay_step();
        return;
    }
    if (real_seconds() >= next_pump_) pump_and_present();
}

void WebBackend::wait_until(double t) {
    if (replay_) {
        if (t > vtime_) vtime_ = t;
        replay_step();
        return;
    }
    while (!session().quit) {
        double n = real_seconds();
        if (n >= t) {
            // A late wait slows the game down instead of being made up
            // afterwards: the clock reads t when the wait ends.
            if (n > t) start_ms_ += (n - t) * 1000.0;
            return;
        }
        if (n >= next_pump_) {
            pump_and_present();
            continue;
        }
        // The browser's timers are coarse: short waits spin on the clock.
        double left_ms = (std::min(t, next_pump_) - n) * 1000.0;
        if (left_ms > 2.0) give_turn(left_ms - 1.0);
    }
}

void WebBackend::replay_step() {
    const double real_ms = emscripten_get_now();
    if (!luminar_web_replay_fast()) {
        // Paced: the virtual clock may not run ahead of the real one.
        double ahead_ms = vtime_ * 1000.0 - (real_ms - replay_origin_ms_);
        if (ahead_ms > 1.0) {
            present();
            give_turn(ahead_ms);
            pump_and_present();
            return;
        }
    }
    if (real_ms - last_turn_ms_ >= kRefresh * 1000.0) {
        present();
        give_turn(0);
        pump_and_present();
    }
}

void WebBackend::pump_and_present() {
    const double n_ms = emscripten_get_now();
    if (!replay_ && n_ms - last_turn_ms_ >= 1.0) give_turn(0);
    // A program that does not read the buttons does not hold later
    // changes back for long.
    while (unseen_bits_ != 0 && emscripten_get_now() - changed_at_ms_ > 250.0)
        next_held_buttons();
    while (!events_.empty()) {
        WebEvent e = std::move(events_.front());
        events_.pop_front();
        handle(e);
    }
    present();
    next_pump_ = real_seconds() + kRefresh;
}

void WebBackend::handle(const WebEvent& e) {
    auto& s = session();
    switch (e.kind) {
    case WebEvent::Kind::Motion:
        input_mouse(e.x, e.y, s.mouse.buttons);
        break;
    case WebEvent::Kind::Down:
    case WebEvent::Kind::Up:
        // A button changes at most once between two reads of the program,
        // so that a click shorter than its polling interval is still seen
        // down and then up; changes of different buttons go through at once.
        if ((unseen_bits_ & e.bit) != 0 || !held_buttons_.empty()) {
            held_buttons_.push_back(e);
            break;
        }
        apply_button(e, true);
        break;
    case WebEvent::Kind::Key:
        input_key(e.key);
        break;
    case WebEvent::Kind::Blur:
        held_buttons_.clear();
        unseen_bits_ = 0;
        release_all_buttons();
        break;
    }
}

void WebBackend::apply_button(const WebEvent& e, bool move_to_event) {
    auto& s = session();
    int x = move_to_event ? e.x : s.mouse.x;
    int y = move_to_event ? e.y : s.mouse.y;
    int buttons = s.mouse.buttons;
    buttons = e.kind == WebEvent::Kind::Down ? (buttons | e.bit) : (buttons & ~e.bit);
    input_mouse(x, y, buttons);
    if (unseen_bits_ == 0) changed_at_ms_ = emscripten_get_now();
    unseen_bits_ |= e.bit;
}

void WebBackend::next_held_buttons() {
    unseen_bits_ = 0;
    while (!held_buttons_.empty() && (unseen_bits_ & held_buttons_.front().bit) == 0) {
        WebEvent e = held_buttons_.front();
        held_buttons_.pop_front();
        apply_button(e, false);
    }
}

void WebBackend::present() {
    if (session_running() && session().graphics_mode) {
        bool blink = (static_cast<long>(now() * 4.0) & 1) == 0;
        compose_frame(frame_.data(), blink);
    } else {
        std::fill(frame_.begin(), frame_.end(), 0xFF000000u);
    }
    if (frame_ == shown_) return;
    shown_ = frame_;
    for (int i = 0; i < kScreenBytes; ++i) {
        std::uint32_t c = frame_[i];
        rgba_[i * 4] = static_cast<std::uint8_t>(c >> 16);
        rgba_[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba_[i * 4 + 2] = static_cast<std::uint8_t>(c);
        rgba_[i * 4 + 3] = 255;
    }
    luminar_web_present(rgba_.data());
}

} // namespace

std::unique_ptr<Backend> make_sdl_backend(const Options& options) {
    return std::make_unique<WebBackend>(options);
}

} // namespace platform::detail

// Called by the page's audio node for each block of samples.
extern "C" EMSCRIPTEN_KEEPALIVE void luminar_web_audio_fill(float* out, int n, double rate) {
    using namespace platform::detail;
    if (g_backend)
        g_backend->audio_fill(out, n, rate);
    else
        std::fill(out, out + n, 0.0f);
}
