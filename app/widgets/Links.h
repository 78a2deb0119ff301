#pragma once

#include <QList>
#include <QUrl>
#include <memory>

// Opening links in an external application: web pages, "tel:", "mailto:" and map searches.
// The result is ignored, as nothing sensible can follow from it.
class Links
{
public:
    virtual ~Links() = default;
    virtual void oeffne(const QUrl &url) = 0;

    static Links &i();
    // Replaces the opener (tests); none returns to the system's.
    static void setzeOeffner(std::unique_ptr<Links> oeffner);
};

// Hands links to the system (QDesktopServices).
class SystemLinks : public Links
{
public:
    void oeffne(const QUrl &url) override;
};

// Records instead of opening.
class TestLinks : public Links
{
public:
    void oeffne(const QUrl &url) override { geoeffnet << url; }
    QList<QUrl> geoeffnet;
};
