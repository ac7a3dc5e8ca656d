/*
 * Ties one SDL window to one object: a failed creation gives null instead of an object, so
 * m_window is never null while a HostWindow exists.
 */
#include "app/HostWindow.h"

#include <SDL.h>

std::unique_ptr<HostWindow> HostWindow::open(const std::string& title, int width, int height) {
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!w) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<HostWindow>(new HostWindow(w));
}

HostWindow::~HostWindow() { SDL_DestroyWindow(m_window); }

int HostWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return w;
}

int HostWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return h;
}
