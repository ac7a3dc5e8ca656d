#pragma once
// The program's window: shows the drawn frame, scaled to the window's size.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Surface;

class HostWindow {
public:
    static std::unique_ptr<HostWindow> open(const std::string& title, int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void present(SDL_Surface* frame);
    int pixelWidth() const;
    int pixelHeight() const;

private:
    explicit HostWindow(SDL_Window* w) : m_window(w) {}
    SDL_Window* m_window;
};
