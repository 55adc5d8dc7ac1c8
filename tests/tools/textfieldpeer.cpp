// A second X client with a text field, for tests of global input: prints the field's text after
// every change, one line each ("text:abc"). With "--copy <text>" it shows nothing: it copies the
// text to the clipboard, prints "copied" and holds it there until it is ended.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc > 2 && qstrcmp(argv[1], "--copy") == 0) {
        QGuiApplication::clipboard()->setText(QString::fromLocal8Bit(argv[2]));
        out << "copied" << Qt::endl;
        return app.exec();
    }
    QLineEdit field;
    field.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("text field peer"));
    field.resize(300, 40);
    QObject::connect(&field, &QLineEdit::textChanged, [&out](const QString &text) {
        out << "text:" << text << Qt::endl;
    });
    field.show();
    return app.exec();
}
