#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class OVActionTreeWidget;

// Installs one archive of a content bundle by its kind and reports how that ended: a scene through
// the profile store, a plugin or theme through the action library (which asks the user first,
// naming the package where the user knows it: inside the bundle), an icon pack's folders into the
// icons folder, only those the icon library can show. ended gets the part's name as the user knows
// it (empty when it is not known) and the empty text on success, else why not.
class BundleParts : public QObject
{
    Q_OBJECT
public:
    using Ended = std::function<void(const QString &name, const QString &failure)>;

    BundleParts(OVActionTreeWidget *library, QObject *parent);

    void install(const QString &file, const QString &shownPath, const Ended &ended);
    // An icon pack alone: its packs replace those of the same name only once they have their place.
    void installIconPack(const QString &file, const Ended &ended);

private:
    void installScene(const QString &file, const Ended &ended);
    void installPackage(const QString &file, const QString &shownPath, const Ended &ended);

    QPointer<OVActionTreeWidget> m_library;
};
