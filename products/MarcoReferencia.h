#pragma once
// The frame that names the document a stock movement came from: the kind of document and up to
// five references, each under its title, as the database describes the movement's origin. The
// movement enquiry and the list of the movements a document generated both show it.
#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;

class MarcoReferencia final : public QGroupBox {
    Q_OBJECT
public:
    MarcoReferencia(const QString& nombre, const QString& titulo, QWidget* parent = nullptr);

    QLabel* lblTIPO_REFERENCIA = nullptr;
    QLineEdit* TIPO_REFERENCIA = nullptr;
    std::array<QLabel*, 5> lblREFERENCIA{};
    std::array<QLineEdit*, 5> REFERENCIA{};

    // Asks the database for the origin of the movement (its number may carry thousands
    // separators) and shows it: the kind, and each reference under its title followed by " :",
    // with ": " and the description only when there is one; what comes back empty is hidden with
    // its label. Without an answer the frame stays as it was and the result is false.
    bool Muestra_Origen(const QString& bodega, const QString& tipo, const QString& numero);
};
