#pragma once

#include <QString>

#include <functional>

// The running edition as the catalogue sees it: whether it drives a model, and its identifier.
// The editions register both at start-up; until then every model is driven and the identifier is empty.
class ModelSupport
{
public:
    using SupportTest = std::function<bool(const QString &model)>;
    using EditionIdentifier = std::function<QString()>;

    static void registerEdition(SupportTest supportTest, EditionIdentifier editionIdentifier);

    static bool supports(const QString &model);
    static QString edition();
};
