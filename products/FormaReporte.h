#pragma once
// The report dialogs of the stock and sales programs: from/to ranges of warehouses or branches,
// products and families, and each report's own dates and options; Imprimir prepares the report's
// rows where it needs them and shows its template in a preview. A report supplies its ranges, its
// options and its run.
#include "frame/reports/BaseReporte.h"

class CajaFecha;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

class FormaReporte : public BaseReporte {
    Q_OBJECT
public:
    // imagen: the picture of the print button.
    FormaReporte(const QString& nombre, const QString& titulo, QWidget* parent = nullptr,
                 const QString& imagen = QStringLiteral("CUSTOM10"));
    ~FormaReporte() override;

    // Reloads the ranges for the company now selected and resets the dates and the products;
    // nothing for a report that reads the company only when it prints (Sigue_Empresa).
    Q_INVOKABLE void Refresh_data();
    // The product pick list for the from (0) or to (1) bound.
    void CONLIS_DblClick(int indice);

    QLineEdit* PRODUCTOI = nullptr;
    QLineEdit* PRODUCTOF = nullptr;
    QLabel* desPRODUCTOI = nullptr;
    QLabel* desPRODUCTOF = nullptr;

protected:
    struct Par {
        QComboBox* I = nullptr;
        QComboBox* F = nullptr;
    };
    // A pair of range lists in the next row ("BODEGA": BODEGAI and BODEGAF).
    Par Agrega_Par(const QString& nombre, const QString& inicial, const QString& final);
    Par Agrega_Par(const QString& nombre_i, const QString& nombre_f, const QString& inicial, const QString& final);
    // The product boxes, in the next row.
    void Agrega_Productos();
    // A labelled date box in the next row, left (columna 0) or right (1), with its format hint
    // MASK(mascara), MASK(columna) when not given; no hint with a mascara below -1.
    CajaFecha* Agrega_Fecha(const QString& nombre, const QString& titulo, int columna, int mascara = -1);
    QCheckBox* Agrega_Casilla(const QString& nombre, const QString& titulo);
    // A labelled drop-down list across the next row.
    QComboBox* Agrega_Lista(const QString& nombre, const QString& titulo);
    // Fills both lists of a pair with the company's rows ("code: description") and the closing
    // "No utilizar" entry; a company without rows leaves them empty.
    void Llena_Par(const Par& par, const QString& codigo, const QString& descripcion, const QString& tabla,
                   const QString& no_utilizar);
    // The code of a list's entry, trimmed: empty for "No utilizar" and for no entry.
    static QString Codigo(QComboBox* combo);
    static QString Literal_Fecha(const CajaFecha* fecha);
    // The date as a report writes it: "Date(y,m,d)", or with a time ("23,59,59")
    // "DateTime(y,m,d,23,59,59)".
    static QString Fecha_Reporte(const CajaFecha* fecha, const QString& hora = QString());
    // "SUPRIME_COSTO=True" for a login without the cost right.
    static QString Formula_Costo();

    // By default, a product range needs both of its bounds.
    bool Valida_Rangos() override;
    // False for a report that keeps what it loaded when the main window changes company or branch.
    virtual bool Sigue_Empresa() const { return true; }

    virtual void Llena_Rangos() = 0;
    // The options the report keeps in the settings store.
    virtual void Lee_Opciones() {}
    virtual void Guarda_Opciones() {}

private:
    void Carga() final;
    void Descarga() final;
    void Otra_Tecla(int& tecla, int shift) final;
    void DesProd(const QString& codigo, QLabel* etiqueta);
    void Recarga();
    int Fila_Libre() const;
    QGridLayout* rejilla_ = nullptr;
    int fila_ = 0;
};
