#pragma once

#include <QColor>

// The colour roles of a Material 3 scheme, generated from one seed colour (tonal-spot variant).
struct FarbRollen
{
    bool dunkel = false;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceDim, surfaceBright, surfaceContainerLowest, surfaceContainerLow, surfaceContainer,
        surfaceContainerHigh, surfaceContainerHighest;
    QColor inverseSurface, onInverseSurface;
    QColor outline, outlineVariant, shadow, scrim, surfaceTint;

    // seed: ARGB; only its low 32 bits count.
    static FarbRollen ausSeed(qint64 seed, bool dunkel);
};

// `farbe` with the given opacity (0–1).
QColor mitDeckkraft(QColor farbe, double deckkraft);
// `ueber` laid over `grund` at the given opacity: Material's state layers.
QColor ueberlagert(const QColor &grund, const QColor &ueber, double deckkraft);
