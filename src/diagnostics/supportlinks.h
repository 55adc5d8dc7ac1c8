#pragma once

#include <QString>

// Where each support and community element of an edition leads: edition data. The program knows no
// real address, so each is a placeholder on an ".invalid" host that names the edition and the kind
// of link (some stored without a scheme, as those editions keep them).
class SupportLinks
{
public:
    // The address of an element ("forum", "reddit", "discord", "facebook", "instagram", "tiktok",
    // "titlePicture", "emailCard", "mailbox", "website", "pageThree", "messenger", "whatsappNumber")
    // in the edition; empty when the element leads nowhere there.
    static QString address(const QString &element, const QString &edition);
    // The maker's standard and alternate support addresses of the e-mail card.
    static QString standardEmail();
    static QString alternateEmail();
};
