#pragma once

class QLineEdit;

// How a text field writes what is typed into it, as a phone's keyboard would shift the letters; on the
// desktop no keyboard does it for the field.
namespace Schreibweise {

// Every letter a capital, typed or pasted: codes such as an IBAN, a BIC or a tax number.
void grossbuchstaben(QLineEdit *zeile);
// Each word begins with a capital: a small letter typed at the start of a word is written as a capital.
// Letters elsewhere, pasted text and text set by the program stay as they are.
void wortanfaenge(QLineEdit *zeile);

} // namespace Schreibweise
