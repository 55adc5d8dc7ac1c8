// A second X client with a text field, for tests of global input: prints the field's text after
// every change, one line each ("text:abc").
#include <QApplication>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("text field peer"));
    field.resize(300, 40);
    QTextStream out(stdout);
    QObject::connect(&field, &QLineEdit::textChanged, [&out](const QString &text) {
        out << "text:" << text << Qt::endl;
    });
    field.show();
    return app.exec();
}
