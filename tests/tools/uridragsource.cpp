// A second X client that drags files as a file manager does: a press in its window starts a drag
// offering the paths given on the command line as a text/uri-list.
//   uridragsource X,Y,WIDTH,HEIGHT PATH...
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

class DragSource : public QWidget
{
public:
    QList<QUrl> urls;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls(urls);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        drag->deleteLater();
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DragSource source;
    source.setWindowTitle(QStringLiteral("uri drag source"));
    const QStringList place = QString::fromLocal8Bit(argc > 1 ? argv[1] : "0,0,160,100").split(',');
    for (int i = 2; i < argc; ++i)
        source.urls.append(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
    source.setGeometry(place.value(0).toInt(), place.value(1).toInt(), place.value(2).toInt(), place.value(3).toInt());
    source.setStyleSheet(QStringLiteral("background: #2a6"));
    source.show();
    return app.exec();
}
