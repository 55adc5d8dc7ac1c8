#include "devicepicturebuilder.h"
#include "knobpicturedrops.h"

#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

// The families whose picture is a key grid with, at most, a panel of secondary screens or knobs.

namespace {
QHBoxLayout *centredRow(int spacing)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->setAlignment(Qt::AlignCenter);
    return row;
}
}

void DevicePictureBuilder::buildTavrik()
{
    m_mainRow->addLayout(modelKeyGrid(m_view, 76, 16));
}

void DevicePictureBuilder::buildPlonda()
{
    auto *column = new QVBoxLayout;
    column->setSpacing(60);
    column->addLayout(modelKeyGrid(m_view, 76, 16));
    auto *small = new QHBoxLayout;
    small->setSpacing(42);
    small->addStretch();
    for (int index = 15; index < 18; ++index)
        small->addWidget(indexKey(m_view, index, 50));
    small->addStretch();
    column->addLayout(small);
    m_mainRow->addLayout(column);
}

void DevicePictureBuilder::buildTavrikS()
{
    recordDirection();
    auto *row = centredRow(16);
    row->addStretch();
    row->addLayout(modelKeyGrid(m_view, 64, 16));
    row->addWidget(secondaryPanel(QSize(68, 228), {16, 17, 18}, true));
    row->addStretch();
    m_mainRow->addLayout(row);
}

void DevicePictureBuilder::buildPestow()
{
    recordDirection();
    QWidget *layer = backgroundLayer(QSize(450, 260), QString::fromLatin1(panelStyle()), QString());
    QGridLayout *grid = modelKeyGrid(layer, 64, 16);
    setGridGap(grid, 16);
    for (int i = 0; i < grid->count(); ++i) {
        auto *key = qobject_cast<OVActionCanvasLabel *>(grid->itemAt(i)->widget());
        key->setStyleSheet(QStringLiteral("background: transparent; border: 2px solid black;"));
    }
    layer->setLayout(grid);
    auto *knobs = new QVBoxLayout;
    knobs->setSpacing(16);
    knobs->setAlignment(Qt::AlignCenter);
    knobs->setContentsMargins(0, 0, 0, 0);
    for (int location : {16, 17, 18})
        knobs->addWidget(knobCell(64, location, 51));
    auto *row = centredRow(16);
    row->addStretch();
    row->addWidget(layer);
    row->addLayout(knobs);
    row->addStretch();
    m_mainRow->addLayout(row);
}

void DevicePictureBuilder::buildMorskal1()
{
    recordDirection();
    auto *row = centredRow(16);
    row->addStretch();
    row->addWidget(secondaryPanel(QSize(68, 228), {18, 17, 16}, true));
    row->addLayout(modelKeyGrid(m_view, 64, 16));
    row->addStretch();
    m_mainRow->addLayout(row);
}

void DevicePictureBuilder::buildLunkett2()
{
    recordDirection();
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    column->setAlignment(Qt::AlignCenter);
    column->addStretch();
    column->addWidget(secondaryPanel(QSize(228, 68), {16, 17, 18}, false), 0, Qt::AlignCenter);
    column->addLayout(modelKeyGrid(m_view, 64, 16));
    column->addStretch();
    m_mainRow->addLayout(column);
}

void DevicePictureBuilder::buildPomdrel(int side)
{
    m_mainRow->addLayout(modelKeyGrid(m_view, side, 20));
}

void DevicePictureBuilder::buildLuntra()
{
    const bool threeRows = DevicePictureFamily::isThreeRowLuntra(m_model);
    auto *grid = new QGridLayout;
    grid->setSpacing(20);
    // Rows 0 and 1 are indices 0 to 5, row 2 indices 9 to 11.
    for (int row = 0; row < (threeRows ? 3 : 2); ++row) {
        for (int column = 0; column < 3; ++column) {
            const int index = row < 2 ? row * 3 + column : 9 + column;
            grid->addWidget(indexKey(m_view, index, 76), row, column, Qt::AlignCenter);
        }
    }
    auto *keyColumn = new QVBoxLayout;
    keyColumn->setSpacing(20);
    keyColumn->addLayout(grid);
    if (!threeRows) {
        auto *scenes = new QHBoxLayout;
        scenes->setSpacing(20);
        const bool labels = m_model == QLatin1String("Pulvern16Luntra") || m_model == QLatin1String("Pulvern16LuntraV25");
        const QStringList pictures{QStringLiteral(":/images/previousScene.jpg"), QStringLiteral(":/images/defaultScene.jpg"),
                                   QStringLiteral(":/images/nextScene.jpg")};
        const QStringList styles{
            QStringLiteral("border-radius: 38px;  border-image:  url(:/images/previousScene.jpg)"),
            QStringLiteral("border-radius: 38px;   border-image:  url( :/images/defaultScene.jpg)"),
            QStringLiteral("border-radius: 38px;  background-image: url(:/images/nextScene.jpg)")};
        for (int i = 0; i < 3; ++i) {
            QWidget *scene = nullptr;
            if (labels) {
                scene = new QLabel(m_view);
                scene->setStyleSheet(styles.at(i));
                scene->setFixedSize(76, 76);
            } else {
                scene = controlPicture(pictures.at(i), QSize(76, 76), m_view);
            }
            scene->show();
            scenes->addWidget(scene);
        }
        keyColumn->addLayout(scenes);
    }
    auto *large = new QHBoxLayout;
    large->addStretch();
    large->addWidget(knobCell(140, 7, 112));
    large->addStretch();
    auto *small = new QHBoxLayout;
    small->addStretch();
    small->addWidget(knobCell(76, 8, 60));
    small->addWidget(knobCell(76, 9, 60));
    small->addStretch();
    auto *knobColumn = new QVBoxLayout;
    knobColumn->setAlignment(Qt::AlignCenter);
    knobColumn->addLayout(large);
    knobColumn->addLayout(small);
    auto *row = new QHBoxLayout;
    row->setSpacing(32);
    row->addLayout(keyColumn);
    row->addLayout(knobColumn);
    m_mainRow->addLayout(row);
}

void DevicePictureBuilder::buildVarnisk()
{
    recordDirection();
    auto *panel = new QWidget(m_view);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setFixedSize(388, 68);
    panel->setStyleSheet(QString::fromLatin1(panelStyle()));
    auto *knobKeys = new QHBoxLayout(panel);
    knobKeys->setSpacing(16);
    knobKeys->setAlignment(Qt::AlignCenter);
    knobKeys->setContentsMargins(0, 0, 0, 0);
    QGridLayout *grid = modelKeyGrid(m_view, 64, 16);
    QList<OVActionCanvasLabel *> knobSlots;
    for (int index = 10; index < 14; ++index) {
        knobSlots.append(indexKey(panel, index, 64, QStringLiteral("Knob")));
        knobKeys->addWidget(knobSlots.last());
    }
    auto *discs = new QHBoxLayout;
    discs->setSpacing(32);
    discs->setAlignment(Qt::AlignCenter);
    discs->setContentsMargins(0, 0, 0, 0);
    // A drop on a drawn knob lands on its slot above.
    for (OVActionCanvasLabel *slot : std::as_const(knobSlots)) {
        QWidget *disc = knobDisc(m_view);
        KnobPictureDrops::forward(disc, slot);
        discs->addWidget(disc);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(16);
    column->setAlignment(Qt::AlignCenter);
    column->addStretch();
    column->addLayout(grid);
    column->addWidget(panel, 0, Qt::AlignCenter);
    column->addStretch();
    column->addLayout(discs);
    m_mainRow->addStretch();
    m_mainRow->addLayout(column);
    m_mainRow->addStretch();
}

void DevicePictureBuilder::buildMoskiv()
{
    m_mainRow->addLayout(modelKeyGrid(m_view, 64, 16));
}

void DevicePictureBuilder::buildTeskarMini()
{
    auto *holder = new QWidget(m_view);
    holder->setLayout(modelKeyGrid(holder, 76, 16));
    m_mainRow->addWidget(holder);
}
