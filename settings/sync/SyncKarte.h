#pragma once

class QVBoxLayout;
class QWidget;

// The card that fills a section of the transfer page; returns its column of rows.
QVBoxLayout *sektionsKarte(QWidget *sektion);
// A column of rows without gaps in `block`, below a thin divider.
QVBoxLayout *abgeteilt(QWidget *block);
