#include "openapplicationslist.h"

#include "datafolders.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonObject>
#include <QMutexLocker>

namespace OpenApplicationsList {
QJsonArray entries()
{
    const QString folder = DataFolders::applicationIcons();
    QDir().mkpath(folder);
    QMutexLocker locker(&Utilities::appListMutex);
    if (Utilities::pathList.isEmpty()) {
        locker.unlock();
        Utilities::getApps();
        locker.relock();
    }
    // The editor writes the icons at its first list of the run; the shared icon list stays for the
    // keys, which read it too.
    static bool iconsWritten = false;
    const bool writeIcons = !iconsWritten;
    iconsWritten = true;
    QJsonArray applications;
    for (int i = 0; i < Utilities::nameList.size(); ++i) {
        const QString path = Utilities::pathList.value(i);
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex());
        const QString image = folder + QDir::separator() + md5 + ".jpg";
        applications.append(QJsonObject{{"name", Utilities::nameList.at(i)}, {"path", path}, {"image", image}});
        if (writeIcons && i < Utilities::imageList.size())
            Utilities::imageList.at(i).save(image, "JPG");
    }
    return applications;
}
}
