#pragma once
// The login processor: the account, Weibo and role requests of MAIN_ACCOUNT
// and their replies, which carry the client from a freshly opened game
// connection to the hub: account (or Weibo) login, role list, role login or
// the create-role pop-up, the player record, the pushes that stay registered
// for the run and the hub-state request.
//
// Registered on every successful connect and again before every login
// attempt; unregistered when the login screen exits.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneLogin : public XoSingleton<TProtocolProcessorSceneLogin>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneLogin();

    // The six replies of the login road (only while connected).
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected ----

    // Account name and password are sealed to the game server's key. No loading box.
    void Send_ACCOUNT_Login(const std::string& accountName, const std::string& passWord, const std::string& version,
                            const std::string& model, int channel);
    // The Weibo id is sealed. No loading box.
    void Send_ACCOUNT_WeiBoLogin(const std::string& weiBoId, const std::string& weiBoName, const std::string& weiBoUrl,
                                 const std::string& version, const std::string& model, int channel);
    // No loading box.
    void Send_ACCOUNT_GetRoleActorList();
    // With the loading box.
    void Send_ACCOUNT_RoleActorLogin(const std::string& playerName);
    // sex 0 male, 1 female. With the loading box.
    void Send_ACCOUNT_CreateRoleActor(const std::string& playerName, int playerSex, int playerHeadIcon,
                                      const std::string& device, const std::string& area);
    // With the loading box.
    void Send_ACCOUNT_GetRandomName(int sex);

    // ---- replies ----

    // Fields: TProtocol's shapes (TPROTOCOL_SHAPES).
    // Code and message (not read): asks for the role list.
    void Parse_ACCOUNT_ChannelLoginOk(const TMessage::ACCOUNT_ChannelLoginOk&);
    // The server's text in a confirm box; confirming revokes the Sina authorisation.
    void Parse_ACCOUNT_WeiBoLoginFail(const TMessage::ACCOUNT_WeiBoLoginFail& rec);
    // weiBoId (not read): saves the chosen server, asks for the role list, the game runs.
    void Parse_ACCOUNT_LoginOk(const TMessage::ACCOUNT_LoginOk&);
    // Count and role names: the create-role pop-up for none, else role login with the first.
    void Parse_ACCOUNT_GetRoleActorListOk(const TMessage::ACCOUNT_GetRoleActorListOk& rec);
    // The player record with the Weibo name and the horn counts, the hidden chat window, the global
    // pushes, the random seed, the hub-state request and the analytics account.
    void Parse_ACCOUNT_RoleActorLoginOk(const TMessage::ACCOUNT_RoleActorLoginOk& rec);
    // The suggested name into the create-role pop-up's name box.
    void Parse_ACCOUNT_GetRandomNameOk(const TMessage::ACCOUNT_GetRandomNameOk& rec);

    // Seeds the client's random source with the number formed by the first six
    // characters of the reversed decimal text of the time in seconds.
    static void seedRandomFromTime(double seconds);

    // The login screen, while it is shown (its scope names it here).
    struct Screen {
        // The account is in: the role list is awaited next.
        virtual void onLoginAccepted() = 0;
        // The attempt's outcome has come.
        virtual void endQuickStart() = 0;
        // The server refused the Weibo login: the attempt ends and its text
        // shows in a confirm box whose confirmation revokes the Sina authorisation.
        virtual void weiboLoginRefused(const std::string& failMessage) = 0;
        // The account has no role: the create-role pop-up opens (one at a time).
        virtual void openCreateActor() = 0;

    protected:
        ~Screen() = default;
    };
    // The create-role pop-up, while it is open.
    struct CreateActor {
        // The server's suggested name, into the name box.
        virtual void randomNameArrived(const std::string& name) = 0;

    protected:
        ~CreateActor() = default;
    };
    Screen* m_screen = nullptr;
    CreateActor* m_createActor = nullptr;
};
