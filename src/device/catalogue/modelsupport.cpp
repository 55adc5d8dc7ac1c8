#include "modelsupport.h"

namespace {
ModelSupport::SupportTest &supportTest()
{
    static ModelSupport::SupportTest test;
    return test;
}

ModelSupport::EditionIdentifier &editionIdentifier()
{
    static ModelSupport::EditionIdentifier identifier;
    return identifier;
}
}

void ModelSupport::registerEdition(SupportTest test, EditionIdentifier identifier)
{
    supportTest() = std::move(test);
    editionIdentifier() = std::move(identifier);
}

bool ModelSupport::supports(const QString &model)
{
    return !supportTest() || supportTest()(model);
}

QString ModelSupport::edition()
{
    return editionIdentifier() ? editionIdentifier()() : QString();
}
