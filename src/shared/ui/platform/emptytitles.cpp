/*
 * Watches events of the whole application and blanks the X11 title of each top-level widget whose
 * own title is empty. The filter acts when such a widget is shown or its title changes, after Qt
 * has written its substitute, and writes straight to the X server over Qt's connection. On a
 * platform other than X11 no filter is installed.
 */
#include "shared/ui/platform/emptytitles.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Waits for the server's answer. The 0 asks it to create an unknown name; a failed request gives
// XCB_ATOM_NONE. The reply is allocated by xcb and must be freed here.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
}

class EmptyTitleKeeper final : public QObject {
public:
    // The atoms are fetched once, since they stay the same for the life of the X server.
    EmptyTitleKeeper(xcb_connection_t* connection, QObject* parent)
        : QObject(parent), connection_(connection), netWmName_(atom(connection, "_NET_WM_NAME")),
          utf8String_(atom(connection, "UTF8_STRING")) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sets the title when it creates the window and on every change; both come
        // before the window is shown or the change is announced.
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // winId would create a native window for a widget that has none yet, so the created
            // flag is tested first.
            if (widget && widget->isWindow() && widget->windowTitle().isEmpty() &&
                widget->testAttribute(Qt::WA_WState_Created))
                clearTitle(static_cast<xcb_window_t>(widget->winId()));
        }
        // The event goes on to its receiver; the filter only listens.
        return false;
    }

private:
    void clearTitle(xcb_window_t window) {
        // Replacing with zero elements leaves the property present but empty. Both the old and the
        // _NET_WM_NAME title are cleared, as window managers prefer the latter when it is there.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        if (netWmName_ != XCB_ATOM_NONE && utf8String_ != XCB_ATOM_NONE)
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, netWmName_, utf8String_, 8, 0, nullptr);
        // xcb keeps requests in a buffer, so without the flush the old title could stay visible.
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    const xcb_atom_t netWmName_;
    const xcb_atom_t utf8String_;
};

}  // namespace

void keepEmptyTitles(QApplication& app) {
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    app.installEventFilter(new EmptyTitleKeeper(x11->connection(), &app));
}
