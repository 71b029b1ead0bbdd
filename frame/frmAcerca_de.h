#pragma once
// The about box every program shares: product and version, the program's description, title and
// executable, all read from the running program.
#include <QDialog>
#include <QString>
#include <QVersionNumber>

#include <memory>

class frmAcerca_de final : public QDialog {
    Q_OBJECT
public:
    explicit frmAcerca_de(QWidget* parent = nullptr);
    ~frmAcerca_de() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};

// The product's name as the version data gives it.
QString Nombre_Producto();
// The running program's version: its application version when set, else the product's 1.6.0.
QVersionNumber Version_Programa();
// Major "." minor, then the revision with nothing between: 1.6.0 gives "1.60", 1.12.3 "1.123".
QString Formatea_Version(const QVersionNumber& version);

// Opens the about box modally over the main window (through the dialog service).
void Muestra_Acerca_de(QWidget* principal);
