#pragma once

#include <QMultiHash>
#include <QSet>
#include <QSharedPointer>
#include <QString>

// An edition's support set: the USB vendor/product pairs and the device display names it accepts.
class CustomSupportDevicesBase
{
public:
    CustomSupportDevicesBase() = default;
    virtual ~CustomSupportDevicesBase() = default;

    virtual void createHashMap() = 0;
    virtual void createNameSet() = 0;
    // What this edition lends to other editions' sets.
    virtual QMultiHash<int, int> sharedHashMap();
    virtual QSet<QString> sharedNamesSet();

    // Fills the set: the pairs, then the names.
    void init();
    bool isSupported(int vid, int pid) const;
    bool isSupported(const QString &name) const;
    // True when the set holds no name; the pairs are not consulted.
    bool isEmpty() const;
    QMultiHash<int, int> &deviceSupportedMap();

protected:
    QMultiHash<int, int> m_deviceMap;
    QSet<QString> m_nameSet;
};

// Creates the filled support set of one edition.
class CustomSupportDevicesFactoryBase
{
public:
    virtual ~CustomSupportDevicesFactoryBase() = default;
    virtual QSharedPointer<CustomSupportDevicesBase> CreateInstance() = 0;
};

// The factory of the set class T: a new set, filled.
template<typename T>
class CustomSupportDevicesFactory : public CustomSupportDevicesFactoryBase
{
public:
    QSharedPointer<CustomSupportDevicesBase> CreateInstance() override
    {
        QSharedPointer<T> set = QSharedPointer<T>::create();
        set->init();
        return set;
    }
};
