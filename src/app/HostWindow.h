#pragma once
// The program's window. The renderer draws into it through the window's own
// SDL renderer and presents there.
#include <memory>
#include <string>

struct SDL_Window;

class HostWindow {
public:
    static std::unique_ptr<HostWindow> open(const std::string& title, int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    SDL_Window* window() const { return m_window; }
    int pixelWidth() const;
    int pixelHeight() const;

private:
    explicit HostWindow(SDL_Window* w) : m_window(w) {}
    SDL_Window* m_window;
};
