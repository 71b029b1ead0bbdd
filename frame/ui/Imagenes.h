#pragma once
// Pictures kept in tables (the company logo, the product pictures): a picture table holds one
// picture per key, its key columns first, then TIPO_ARCHIVO (the file type) and IMAGEN (the bytes).
#include <QString>
#include <QVariant>

#include <map>

class QLabel;
class QWidget;

// One key value: a value, or a control whose text is the value (read when the picture is stored).
class Valor_Llave {
public:
    Valor_Llave() = default;
    Valor_Llave(const QVariant& valor);
    Valor_Llave(const QString& texto);
    Valor_Llave(const QWidget* control);
    QVariant Valor() const;

private:
    QVariant valor_;
    const QWidget* control_ = nullptr;
};

// Entry n is the value of key column n (columns counted from 1 in the table's order).
using Valores_Llave = std::map<int, Valor_Llave>;

// Replaces the picture of the key that condicion selects with the bytes of archivo. columnas_llave
// names the key columns by number, each followed by a comma ("1," or "1,2,"). The old row is
// deleted and the new one inserted in one step: on any failure (file unreadable, row refused)
// the old picture stays, the failure has been shown and the result is false. Inside a transaction
// of the caller the step is a savepoint of it, so the caller's rollback also undoes it.
bool Guarda_Imagen(const QString& tabla, const QString& condicion, const QString& archivo,
                   const QString& columnas_llave, const Valores_Llave& valores_llave);

// Writes the picture of the key that condicion selects to a private temporary file owned by the
// control (removed with the control or by its next load) and returns the file's path. With modo
// "D" the control also shows the picture, takes its size, and its property "Tag" names the file.
// Without a stored picture (or when the file cannot be written) the control is emptied, sized
// 0 x 0 and its Tag cleared, and the result is empty. The row stays in Resultado_BD.
QString Carga_Imagen(const QString& tabla, const QString& condicion, QLabel* control, const QString& modo);
