// Saves or prints the stored user token and user information, so a test can use them across process runs.
#include "utilities.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const QStringList arguments = app.arguments();
    const QString command = arguments.value(1);
    QTextStream out(stdout);
    if (command == "save-token" && arguments.size() == 3)
        return Utilities::saveUserToken(arguments.at(2)) ? 0 : 1;
    if (command == "token") {
        out << Utilities::getUserToken();
        return 0;
    }
    if (command == "save-info" && arguments.size() == 3)
        return Utilities::saveLocalUserInfo(arguments.at(2)) ? 0 : 1;
    if (command == "info") {
        out << Utilities::getLocalUserInfo();
        return 0;
    }
    QTextStream(stderr) << "usage: userdatatool save-token TEXT | token | save-info JSON | info\n";
    return 2;
}
