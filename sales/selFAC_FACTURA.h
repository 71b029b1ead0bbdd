#pragma once
// The invoices of a branch (FA_FACTURA_ENC and its children): one document per series and number,
// kept pending while it is built, posted by the database, printed with the template of its series
// and annulled with a reason.
#include "sales/DocumentoVenta.h"

class selFAC_FACTURA final : public DocumentoVenta {
    Q_OBJECT
public:
    explicit selFAC_FACTURA(QWidget* parent = nullptr);
    ~selFAC_FACTURA() override;

    void Define_Sel() override;
    // Agregar in a till's series is refused at once: its invoices come with the store's end of day.
    void Opciones_ButtonClick(const QString& clave) override;
    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    // The invoice's own actions on the shown invoice.
    void Genera_Factura();
    void Formato_Factura(const QString& destino);
    void Anula_Doc();
    // The print template of the chosen series; "" after its message.
    QString Formato_Serie();

    QComboBox* CODIGO_SERIE = nullptr;

protected:
    QList<QPair<QString, QString>> Llave_Propia() const override;
    QStringList Tablas_Hijas() const override;
    bool Valida_Propios() override;
    void Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador) override;
    void Opcion_Extra(const QString& clave) override;
    void Llena_Combos() override;

private:
    QString Codigo_Serie() const;
    void Serie_Click();
};
