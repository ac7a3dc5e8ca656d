/*
 * Runs a tip from its wait to its end. The base class schedules timeOutCallback when the element
 * enters; that call starts the fades instead of closing, and FadeToFinish closes the box later.
 */
#include "core/msgbox/TMsgBoxAutoDisappear.h"

#include <cstdio>

#include "core/SceneFunctions.h"
#include "platform/ui/XoUISystem.h"

TMsgBoxAutoDisappear::TMsgBoxAutoDisappear() : TMsgBoxBase("TMsgBoxAutoDisappear") {
    m_NodeName = MSG_NODENAME;
    m_NodeZOrder = MSG_ZORDER;
    // The fade's XML refers to this handler by its name as text, so a rename must also be made in
    // fadeXml.
    XO_BIND(FadeToFinish);
}

void TMsgBoxAutoDisappear::prepareMessage() { m_msg.m_iTimeOut = MSG_TIMEOUT; }

std::shared_ptr<TMsgBoxBase> TMsgBoxAutoDisappear::create(XoUIElement* layer, const TMsg* msg) {
    return createBox<TMsgBoxAutoDisappear>(layer, msg);
}

std::string TMsgBoxAutoDisappear::fadeXml(bool withFinish) {
    char buf[320];
    // snprintf cuts the text at 319 characters, which would leave the XML unclosed; the longer
    // form, with the finish function, takes about half of that.
    std::snprintf(buf, sizeof buf,
                  "<Action Type=\"XoUIActionFadeTo\" EaseRate=\"%f\" Duration=\"%f\" Opacity=\"0\" IsLoop=\"False\" "
                  "IsChildAction=\"True\" RunTimes=\"1\"%s/>",
                  10.0, 0.5, withFinish ? " FinishFunction=\"FadeToFinish\"" : "");
    return buf;
}

void TMsgBoxAutoDisappear::timeOutCallback() {
    if (m_bClosing || !m_uiThis) return;
    m_uiThis->disableSchedule();  // one fade; the box is gone before a second call
    auto& ui = XoUISystem::getInstance();
    if (auto* text = getChildElementByName(m_uiThis.get(), "TextField"))
        text->runUIAction(ui.createUIActionFromXmlText(fadeXml(false)));
    // Only the background's fade carries the finish function, so the box closes once and a layout
    // without the text field still ends.
    XoUIElement* bg = getChildElementByName(m_uiThis.get(), "TextBg");
    auto fade = bg ? ui.createUIActionFromXmlText(fadeXml(true)) : nullptr;
    if (!fade) {
        // Without its background nothing would end the tip.
        closeMsgBox(RET_TIMEOUT);
        return;
    }
    bg->runUIAction(fade);
}

void TMsgBoxAutoDisappear::FadeToFinish(XoUIElement*) { closeMsgBox(RET_TIMEOUT); }
