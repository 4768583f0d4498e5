// Window services: the close-request mode and the title.
#include "platform/window.h"

#include "platform/internal.h"

namespace platform {

void set_close_asks(bool on) {
    detail::session().close_asks = on;
}

bool quit_final() {
    const auto& s = detail::session();
    return s.quit && (s.quit_final || !s.close_asks);
}

void set_title(std::string_view title) {
    auto& s = detail::session();
    if (s.title == title) return;
    s.title = std::string(title);
    s.backend->title_changed(s.title);
}

std::string window_title() {
    return detail::session().title;
}

} // namespace platform
