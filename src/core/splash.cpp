#include "core/splash.h"

#include "core/AppDelegate.h"
#include "platform/ui/XoUIElement.h"

splash::splash() : XoObject("splash") {
    bind("onEnter", &splash::onEnter);
    bind("scheduleTime", &splash::scheduleTime);
    bind("onExit", &splash::onExit);
}

void splash::onEnter(XoUIElement* element) {
    root = element;
    if (root) root->enableSchedule("scheduleTime", 1.0);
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
