#pragma once
// The server texts (about, help, the player-verification page address), the
// Weibo account binding and the suggestion mail of the settings screens.
// Its replies go to the settings pop-up while it is open (about, help, links
// and the sent suggestion also to the earlier settings screen while shown); the other
// requesters of the texts (rules, activity page, adverts) register their own
// handlers for the same replies.
//
// Registered by the settings pop-up and the earlier settings screen while
// they are shown.
#include <optional>
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

class TProtocolProcessorBulletint : public XoSingleton<TProtocolProcessorBulletint>, public TProtocolProcessorBase {
public:
    // Text genres of BULLETINT_GetBulletin that the settings screens read.
    static constexpr int kGenreApprove = 9;

    TProtocolProcessorBulletint();

    // The six replies (only while connected).
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected; none shows the loading box ----
    void Send_BULLETINT_GetBulletin(int genre);
    // The next three go straight to the socket: they do not restart the heartbeat countdown.
    void Send_BULLETINT_GetAbout();
    void Send_BULLETINT_GetHelp();
    void Send_BULLETINT_GetWeiboInfo();
    // account, password and the Weibo id are sealed; bilateralIds "NULL" when none.
    void Send_ACCOUNT_Binding(const std::string& account, const std::string& password, const std::string& weiBoId,
                              const std::string& weiBoName, const std::string& weiBoIcon,
                              const std::string& bilateralIds, int channel, const std::string& version,
                              const std::string& model);
    // A suggestion: receiver 0, empty name, type 1.
    void Send_MAIL_SendMail(int senderId, int receiverId, const std::string& receiverName, int mailType,
                            const std::string& content);

    // ---- replies (fields: TProtocol's shapes) ----
    void Parse_MAIL_SendMailOk(const TMessage::MAIL_SendMailOk& rec);
    // Genre 9 opens the verification page in the settings pop-up; others are their requesters'.
    void Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec);
    // The about text; link 0 is the Sina Weibo page, every later one the Tencent page.
    void Parse_BULLETINT_GetAboutOk(const TMessage::BULLETINT_GetAboutOk& rec);
    void Parse_BULLETINT_GetHelpOk(const TMessage::BULLETINT_GetHelpOk& rec);
    // Read by nobody here: the Weibo application settings of the client are its own.
    void Parse_BULLETINT_GetWeiboInfoOk(const TMessage::BULLETINT_GetWeiboInfoOk& rec);
    void Parse_ACCOUNT_BindingOk(const TMessage::ACCOUNT_BindingOk& rec);

    struct Urls {
        std::optional<std::string> sinaUrl, tencentUrl;
    };
    // The game's Weibo pages from the last about reply, which the settings
    // pop-up's buttons open; kept after the pop-up closes.
    std::optional<Urls> WeiboUrl;

    // A settings screen, while it is shown (its scope names it in m_screen,
    // the settings pop-up, or m_earlier, the earlier settings screen).
    struct Screen {
        // The about text and the Weibo links (the first Sina's, every later one Tencent's).
        virtual void getAboutOK(const std::string& about, const XoVectorString& links) = 0;
        virtual void getHelpOK(const std::string& help) = 0;
        // The suggestion mail went.
        virtual void SendMailOk() = 0;
        // The verification page's address (the settings pop-up's).
        virtual void GetApproveOk(const std::string&) {}
        // The Weibo account was bound (the settings pop-up's).
        virtual void bingOK() {}

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
    Screen* m_earlier = nullptr;
};
