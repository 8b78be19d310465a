/*
 * Switches the program's and the toolkit's translations between English and French. SpeakLanguage
 * drops the previous program catalogue on every call, then loads the built-in French one. It
 * routes Tr() through that catalogue and installs it for tr() only when an application object
 * exists. SpeakToolkitLanguage swaps the system Qt translator and then calls SpeakLanguage again.
 */
#include "i18n/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

void SpeakLanguage(TLanguage language)
{
    static std::unique_ptr<QTranslator> program;
    program.reset();
    SetCatalogue({});
    if (language == TLanguage::English)
        return;  // the texts are written in English
    Q_INIT_RESOURCE(translations);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/velkora_fr.qm")))
        return;
    program = std::move(translator);
    // The lambda reads the static program, so it depends on program still holding this translator.
    // A text the catalogue lacks falls back to its English source.
    SetCatalogue([](const char* context, const char* text) {
        const QString found = program->translate(context, text);
        return found.isEmpty() ? std::string(text) : found.toStdString();
    });
    if (QCoreApplication::instance())
        QCoreApplication::installTranslator(program.get());
}

void SpeakToolkitLanguage(TLanguage language)
{
    static std::unique_ptr<QTranslator> toolkit;
    if (toolkit)
        QCoreApplication::removeTranslator(toolkit.get());
    toolkit.reset();
    if (language == TLanguage::English)
        return;
    auto translator = std::make_unique<QTranslator>();
    // If the system has no French toolkit file, the toolkit stays untranslated while the program's
    // texts still change.
    if (translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        toolkit = std::move(translator);
        QCoreApplication::installTranslator(toolkit.get());
    }
    SpeakLanguage(language);  // installed with the application object this time, for tr()
}
