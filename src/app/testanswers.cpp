/*
 * Installs a message box answerer that returns Yes for listed titles; the list is captured by
 * value, so later changes to the variable do not reach it.
 */
#include "testanswers.h"

#include "applog.h"
#include "custommessagebox.h"

#include <QDebug>
#include <QStringList>

namespace TestAnswers {

void installFromEnvironment()
{
    const QStringList titles = qEnvironmentVariable("ORVANE_TEST_YES").split('|', Qt::SkipEmptyParts);
    if (titles.isEmpty())
        return;
    CustomMessageBox::setAnswerer([titles](const CustomMessageBox::Asked &asked) {
        // A listed title without a Yes button is still shown.
        if (!titles.contains(asked.title) || !asked.buttons.testFlag(QMessageBox::Yes))
            return CustomMessageBox::show(asked);
        qCInfo(lcApp).noquote() << "Answered Yes for a test:" << asked.title << "|" << asked.text;
        return QMessageBox::Yes;
    });
}
}
