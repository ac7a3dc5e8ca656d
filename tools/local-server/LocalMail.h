#pragma once
// The mailboxes served by the local server, one inbox and one outbox per
// role, made at a role's first mail request with a few sample mails (two of
// them unread): a system mail with an attachment of gold, a friend's request
// for a shop item, and a read personal mail. Players' mails go to the named
// or chosen role (a sample player only files them in the sender's outbox);
// suggestions (receiver 0, no name) are counted. Attachments are collected
// once, item requests confirmed (paid with the asker's currency) or refused
// once; a give from the shop pays nothing here and files a gift mail, an ask
// files an item request in the friend's inbox. A mail to a role online is
// followed by his new unread count (MAIL_HasNewMail). Nothing is saved.
class LocalGameServer;
class LocalWorld;

namespace LocalMail {
constexpr int kSampleUnread = 2;
constexpr int kSampleGold = 200;          // the system mail's attachment
constexpr int kSampleRequestPrice = 30;   // the sample request's price, in diamonds
constexpr int kSampleRequestItem = 3101;  // its shop item
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalMail
