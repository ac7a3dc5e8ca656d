#include "core/splash.h"

#include "core/AppDelegate.h"
#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(splash);

splash::splash() : TScreen("splash") {
    XO_BIND(onEnter);
    XO_BIND(scheduleTime);
    XO_BIND(onExit);
}

void splash::onEnter(XoUIElement* element) {
    root = element;
    m_scope.schedule(root, this, &splash::scheduleTime, 1.0);
}

void splash::scheduleTime(XoUIElement* element, double) {
    // Once: the step switches to the start scene, whose swap ends the schedule.
    if (element) element->disableSchedule();
    quiz::startFromSplash();
}

void splash::onExit(XoUIElement*) {
    m_scope.release();
    root = nullptr;
}
