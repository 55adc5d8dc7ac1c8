#include "ovactioncanvaslabel.h"

#include "keytitles.h"
#include "keytitlestyle.h"

bool OVActionCanvasLabel::stateObject(int state, int item, QJsonObject &object) const
{
    return m_titles->stateObject(state, item, object);
}

QString OVActionCanvasLabel::getTitle(int state, int item) const { return m_titles->title(state, item); }
QString OVActionCanvasLabel::getName(int state) const { return m_titles->name(state); }
bool OVActionCanvasLabel::getShowTitleState(int state, int item) const { return m_titles->showTitle(state, item); }
QColor OVActionCanvasLabel::getTitleColor(int state, int item) const { return m_titles->colour(state, item); }
QString OVActionCanvasLabel::getTitleAlignment(int state, int item) const { return m_titles->alignment(state, item); }

QString OVActionCanvasLabel::getTitleFontFramily(int state, int item) const
{
    return m_titles->fontFamily(state, item);
}

bool OVActionCanvasLabel::getTitleBoldState(int state, int item) const { return m_titles->bold(state, item); }
bool OVActionCanvasLabel::getTitleItalicState(int state, int item) const { return m_titles->italic(state, item); }
int OVActionCanvasLabel::getTitleFontSize(int state, int item) const { return m_titles->fontSize(state, item); }

bool OVActionCanvasLabel::getTitleUnderlineState(int state, int item) const
{
    return m_titles->underline(state, item);
}

bool OVActionCanvasLabel::userTitleEnabled() const { return m_titles->userTitleEnabled(); }
KeyTitleStyle OVActionCanvasLabel::titleStyle(int item) const { return m_titles->style(item); }
QString OVActionCanvasLabel::stateTitle(int item) const { return m_titles->stateTitle(item); }

bool OVActionCanvasLabel::isUserGivenTitle(const QString &title, int item) const
{
    return m_titles->isUserGiven(title, item);
}

void OVActionCanvasLabel::finishTitleChange() { m_titles->finishChange(); }

void OVActionCanvasLabel::changeOwnStates(const std::function<void(QJsonObject &)> &change)
{
    m_titles->changeOwnStates(change);
}

void OVActionCanvasLabel::setTitle(const QString &title) { m_titles->setTitle(title); }
void OVActionCanvasLabel::setShowTitleState(const Qt::CheckState &hidden)
{
    m_titles->setShowTitle(hidden != Qt::Checked);
}

void OVActionCanvasLabel::setShowTitleState(bool show) { m_titles->setShowTitle(show); }
void OVActionCanvasLabel::setTitleColor(const QColor &colour) { m_titles->setColour(colour); }
void OVActionCanvasLabel::setTitleAlignment(int alignment) { m_titles->setAlignment(alignment); }
void OVActionCanvasLabel::setTitleAlignment(const QString &alignment) { m_titles->setAlignment(alignment); }
void OVActionCanvasLabel::setTitleFontFramily(const QString &family) { m_titles->setFontFamily(family); }
void OVActionCanvasLabel::setTitleBoldState(bool bold) { m_titles->setBold(bold); }
void OVActionCanvasLabel::setTitleItalicState(bool italic) { m_titles->setItalic(italic); }
void OVActionCanvasLabel::setTitleFontSize(int size) { m_titles->setFontSize(size); }
void OVActionCanvasLabel::setTitleUnderlineState(bool underline) { m_titles->setUnderline(underline); }

void OVActionCanvasLabel::setTitleStyle(const Qt::CheckState &showTitle, int alignment, const QString &fontFamily,
                                        int fontSize, bool bold, bool italic, bool underline, const QColor &colour)
{
    m_titles->setStyle(showTitle != Qt::Checked, alignment, fontFamily, fontSize, bold, italic, underline, colour);
}

void OVActionCanvasLabel::deleteTitleStyle() { m_titles->deleteStyle(); }
