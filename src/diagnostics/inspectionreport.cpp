#include "inspectionreport.h"

#include "filedebug.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QSysInfo>

namespace {
QString &runStamp()
{
    static QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    return stamp;
}

struct Column
{
    const char *header;
    int width;
};

const Column columns[] = {
    {"index", 5},      {"VID", 8},   {"PID", 8},         {"SerialNumber", 20},   {"UsagePage", 10},
    {"Usage", 8},      {"Product", 30}, {"Interface", 10}, {"Manufacturer", 15},
};

QString row(const QStringList &cells)
{
    QStringList padded;
    for (int i = 0; i < cells.size(); ++i)
        padded.append(cells.at(i).rightJustified(columns[i].width, ' '));
    return padded.join('|');
}

QString cut(const QString &text, int column)
{
    return text.left(columns[column].width);
}

QString hex(int value)
{
    return QStringLiteral("  0x%1").arg(value, 4, 16, QLatin1Char('0'));
}
}

void InspectionReport::setRunStamp(const QString &stamp)
{
    runStamp() = stamp;
}

QString InspectionReport::folder()
{
    return QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/" + "InspectionReport" + "/");
}

QString InspectionReport::filePath()
{
    return folder() + QStringLiteral("InspectionReport-%1.txt").arg(runStamp());
}

QString InspectionReport::headerRow()
{
    QStringList cells;
    for (const Column &column : columns)
        cells.append(QLatin1String(column.header));
    return row(cells);
}

QString InspectionReport::separatorRow()
{
    QStringList cells;
    for (const Column &column : columns)
        cells.append(QString(column.width, '-'));
    return row(cells);
}

QString InspectionReport::deviceRow(int index, const QJsonObject &device)
{
    return row({QString::number(index), hex(device.value("VID").toInt()), hex(device.value("PID").toInt()),
                cut(device.value("SerialNumber").toString(), 3), QString::number(device.value("UsagePage").toInt()),
                QString::number(device.value("Usage").toInt()), cut(device.value("ProductString").toString(), 6),
                QString::number(device.value("InterfaceNumber").toInt()),
                cut(device.value("ManufacturerString").toString(), 8)});
}

void InspectionReport::write()
{
    write(QJsonArray(), true);
}

void InspectionReport::write(const QJsonArray &devices)
{
    write(devices, false);
}

void InspectionReport::write(const QJsonArray &given, bool enumerate)
{
    fileDebug() << Utilities::getSysInfo();
    fileDebug() << QSysInfo::kernelVersion();
    fileDebug() << " ";
    fileDebug() << Utilities::getMotherboardInfo();
    fileDebug() << " ";
    fileDebug() << Utilities::getChipInfo();
    fileDebug() << " ";
    const QDateTime start = QDateTime::currentDateTime();
    fileDebug() << "Connect to devices...";
    const QJsonArray devices = enumerate ? OVDevice::getAllConnectedDevices() : given;
    fileDebug() << "Devices number:" << qint64(devices.size());
    fileDebug() << "Elapsed time:" << start.msecsTo(QDateTime::currentDateTime()) << "ms";
    fileDebug() << " ";
    fileDebug() << headerRow();
    fileDebug() << separatorRow();
    for (int i = 0; i < devices.size(); ++i)
        fileDebug() << deviceRow(i, devices.at(i).toObject());
}
