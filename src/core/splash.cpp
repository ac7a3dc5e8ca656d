#include "core/splash.h"

#include "core/AppDelegate.h"
#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(splash);

splash::splash() : XoObject("splash") {
    XO_BIND(onEnter);
    XO_BIND(scheduleTime);
    XO_BIND(onExit);
}

void splash::onEnter(XoUIElement* element) {
    root = element;
    if (root) root->enableSchedule(this, &splash::scheduleTime, 1.0);
}

void splash::scheduleTime(XoUIElement* element, double) {
    // Once: the step switches to the start scene, whose swap ends the schedule.
    if (element) element->disableSchedule();
    quiz::startFromSplash();
}

void splash::onExit(XoUIElement* element) {
    if (element) element->disableSchedule();
    root = nullptr;
}
