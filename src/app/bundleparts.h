#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class OVActionTreeWidget;

// Installs one archive of a content bundle by its kind and reports how that ended: a scene through
// the profile store, a plugin or theme through the action library (which asks the user first), an
// icon pack unpacked into the icons folder. ended gets the empty text on success, else why not.
class BundleParts : public QObject
{
    Q_OBJECT
public:
    using Ended = std::function<void(const QString &failure)>;

    BundleParts(OVActionTreeWidget *library, QObject *parent);

    void install(const QString &file, const Ended &ended);
    // An icon pack alone: its entries replace those of the same name only once they have their place.
    void installIconPack(const QString &file, const Ended &ended);

private:
    void installScene(const QString &file, const Ended &ended);
    void installPackage(const QString &file, const Ended &ended);

    QPointer<OVActionTreeWidget> m_library;
};
