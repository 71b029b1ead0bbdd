#pragma once
// The sales-document form (invoice, order, return, quotation): the documents of the branch in a
// list filtered by state and date, and below it the shown document: its header (number, dates,
// client, seller), a tab control with its lines, billing identity, discounts, audit, totals in
// three currencies, observations and payments, and the accept bar. Every Aceptar saves the whole
// document in one transaction through its abc_ procedures; the database prices it, and the form
// shows what the database computed by reading the document back.
//
// A document supplies what is its own: its list columns and filters, its key, the parameters of
// its header procedure, and the actions of its option bar.
#include "documents/AnfitrionVenta.h"
#include "documents/PiezasDocumento.h"
#include "frame/forms/FormaCatalogo.h"

#include <QStringList>

#include <array>

#include <memory>
#include <vector>

class LineasVenta;
class PagosVenta;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QTabWidget;
class QTextEdit;

class DocumentoVenta : public FormaCatalogo, public AnfitrionVenta {
    Q_OBJECT
public:
    // A state filter above the list: its check box, its caption, the state letter it lists and
    // the setting that remembers it (with its default).
    using Filtro = FiltrosDocumento::Filtro;
    // The names a document takes in its tables, controls and messages.
    struct Definicion {
        QString palabra;            // FACTURA: NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, ...
        QString tabla;              // FA_FACTURA: FA_FACTURA_ENC, FA_FACTURA_NIT, ...
        QString pestanas;           // FAC_FACTURA, the tab control
        QString documento;          // "factura" in messages
        QString articulo;           // "la", "el": the article of documento
        QStringList estados;        // the state combo's items, pending first
        std::vector<Filtro> filtros;  // pending first
        QString modificables = QStringLiteral("P");  // the state letters a document is modified in
        QString no_disponible;      // why another state refuses: ", porque no está pendiente"
        QString motivo;             // the reason class of its annulment (GN_MOTIVO.TIPO_MOTIVO)
        bool elimina = false;       // a pending document may be deleted: the bar keeps Eliminar
        bool numero_tecleado = true;  // its number is typed when adding; else the next one is previewed
        bool autorizacion = true;   // it records its authorisation (audit tab) and goods taken back of it
        bool reserva = false;       // a stock reservation tab stands before the payments'
        // It is paid: the payments tab and amounts, the reservation number and the accounting date.
        bool pagos = true;
        QString eliminables = QStringLiteral("P");  // the state letters a document is deleted in
        bool linea_correlativo = true;  // its line procedure takes the line's entry number
        bool lineas_juntas = false;  // its lines are saved in one call (abc_<tabla>_LINEAS, arrays)
        QString producto_titulo;    // the caption of the product entry ("" the invoice's or order's)
        QString correlativo;        // the kind FA_Correlativo numbers a new document by ("" none)
        // The document it came from, on the billing tab: its control (and column) and caption;
        // then either the table that links them or the title of its list column after the creator.
        QString origen, origen_titulo, origen_tabla, origen_lista;
        // The header's date caption; with leyendas_arriba each header caption stands over its
        // field, so a longer caption widens no column of the others.
        QString fecha_titulo = QStringLiteral("Fecha :");
        bool leyendas_arriba = false;
        bool una_tarjeta = false;   // its payments take one card swipe per opening of the form
    };

    DocumentoVenta(const QString& nombre, const QString& titulo, Definicion definicion, QWidget* parent = nullptr);
    ~DocumentoVenta() override;

    // The sales-document method set.
    void ActualizaLista();
    void Set_mantenimiento();
    void Define_Sel() override;
    // The list's condition without a condition of the document's own.
    QString Cond_seleccion() override;
    void Habilitar() override;
    void Limpiar() override;
    // The selectors of the main window stay locked while the form is open: nothing to follow.
    void Refresh_data() override {}
    void Registros_ItemClick(ItemLista* item) override;
    void Opciones_ButtonClick(const QString& clave) override;
    void Botones_ButtonClick(const QString& clave) override;
    void Form_KeyDown(int& tecla, int shift) override;

    void LeerDatos();
    void Lee_Tab0(bool leido);
    void Lee_Tab1(bool leido);
    void Lee_Tab2(bool leido);
    void Lee_Tab5(bool leido);
    void Limpia_totales();
    void Calcula_totales();
    bool Cambio_sensitivo(const QString& consulta, const QString& asigna);
    void Asigna_CLIENTE();
    void Asigna_NIT();
    void Asigna_DESCUENTO();
    void Datos_Dispositivo(const QString& identificador);
    void Abre_CONLIS(int indice);
    bool Graba_DET();
    // Deletes the shown document's rows of the child tables primera to ultima (numbered by
    // Tablas_Hijas, from 1); the whole range only in delete mode.
    bool Elimina_DET(int primera, int ultima);

    // AnfitrionVenta.
    int Modo_Documento() const override;
    QString Tabla_Documento() const override;
    QString Nombre_Documento() const override;
    void Presiona_Aceptar() override;
    void Actualiza_Totales() override;
    QString Total_Documento() const override;
    void Muestra_Tab(int pagina) override;
    bool Lineas_Con_Devuelto() const override;
    bool Una_Tarjeta_Por_Apertura() const override;

    // State shared by the header, the lines and the save.
    bool Cargando_Datos = false;
    bool Leido_Tab0 = false, Leido_Tab1 = false, Leido_Tab2 = false, Leido_Tab5 = false;
    int Usa_Contabilidad = 0;
    QString Moneda_Dolar;

    // The controls the document's own code and the lines and payments read.
    QDateEdit* FECHA_I = nullptr;
    QDateEdit* FECHA_F = nullptr;
    QLineEdit* NUMERO = nullptr;
    QDateEdit* FECHA = nullptr;
    QDateEdit* FECHA_CONTABILIDAD = nullptr;
    QComboBox* ESTADO = nullptr;
    QLineEdit* CODIGO_CLIENTE = nullptr;
    QLineEdit* CODIGO_VENDEDOR = nullptr;
    QLabel* desCLIENTE = nullptr;
    QLabel* desVENDEDOR = nullptr;
    QTabWidget* Pestanas = nullptr;
    QLineEdit* NIT_CLIENTE = nullptr;
    QLineEdit* NOMBRE_FACTURA = nullptr;
    QLineEdit* DIRECCION_FACTURA = nullptr;
    QComboBox* EXPORTACION = nullptr;
    QComboBox* CODIGO_CONDICION = nullptr;
    QComboBox* CODIGO_NIVEL_PRECIO = nullptr;
    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QLineEdit* DESCUENTO_DISPOSITIVO = nullptr;
    QLineEdit* DESCUENTO_TRANSACCION = nullptr;
    QLineEdit* CODIGO_DESCUENTO = nullptr;
    QLabel* ESTADO_DISP = nullptr;
    QComboBox* CODIGO_MONEDA = nullptr;
    QComboBox* MON_CLIENTE = nullptr;
    QComboBox* MON_DOLAR = nullptr;
    QTextEdit* OBSERVACION = nullptr;
    QLabel* MONTO_TOTAL = nullptr;
    // The lines tab (0) and the payments tab (the last).
    LineasVenta* Lineas = nullptr;
    PagosVenta* Pagos = nullptr;
    // The index of the payments tab, and of the reservation tab (-1 without one). Pagos is null for
    // a document that is not paid.
    int Pestana_Pagos() const;
    int Pestana_Reserva() const;

    // The text kept with a control (the stored value of a characteristic, the code shown when a
    // list was opened).
    static QString Tag(const QWidget* control);
    static void Asigna_Tag(QWidget* control, const QString& valor);

protected:
    // What each document supplies.
    // The key after company and branch: column and literal (the number last); by default the
    // document's number alone.
    virtual QList<QPair<QString, QString>> Llave_Propia() const;
    QList<QPair<QString, QString>> Llave_Documento() const override;
    // The child tables of a document, in the order Elimina_DET numbers them; the payments'
    // (cheques, cards, other types) last.
    virtual QStringList Tablas_Hijas() const = 0;
    // The header's parameters of its abc_ procedure, after the mode: the key, then the header.
    QString Parametros_ABC() override;
    // The document's own required fields before the client's (a series); false stops the save.
    virtual bool Valida_Propios() { return true; }
    // A new document numbered by the database, inside the save's transaction, before its header
    // is written; false undoes the save.
    virtual bool Numera_Documento();
    // A new document's number drawn from FA_Correlativo of that kind, shown in the number box;
    // false when none came.
    bool Numera_Correlativo(const QString& tipo);
    // What the document writes after its lines in the save's transaction; false undoes the save.
    virtual bool Graba_Propios() { return true; }
    // The tab a saved document is shown on (its lines).
    virtual void Muestra_Grabado();
    // A line's stock reservation asked for by a double click (the line's product, "" for none).
    virtual void Consulta_Reserva(const QString& producto) { Q_UNUSED(producto) }
    // The key condition of the shown document for Agrega_SQL, the document's own columns.
    void Agrega_Condicion();
    // The list's sub-item (from 0, the item's text 0) of a column after the date: the accounting
    // date, when used, shifts them by one.
    // The document of origin has a column only when no table links it.
    enum class Dato_Lista { Fecha = 1, Contable, Cliente, Vendedor, Estado, Fecha_Creacion, Usuario_Creacion, Origen, Moneda, Total };
    int Subitem(Dato_Lista dato) const;
    QString Sub(const ItemLista* item, Dato_Lista dato) const;
    // The rights of the shown document's buttons from its state (Modificar, and the document's own).
    virtual void Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador);
    // Whether the shown document (in the list's state) can stay in the mode asked for.
    virtual bool Admite_Mantenimiento(const QString& estado, bool modificar) const;
    // The number a new document will probably take, shown while adding ("" when it is typed).
    virtual QString Numero_Siguiente();
    // Whether the payments may be shown: false after telling the user why (some line of a cash
    // order is not fully reserved).
    virtual bool Pagos_Disponibles() { return true; }
    // A document's own tabs: read when shown (or when leido asks), forgotten when another
    // document is read.
    virtual void Lee_Pestanas_Propias(bool leido) { Q_UNUSED(leido) }
    virtual void Olvida_Pestanas_Propias() {}
    // Asks pregunta, then the reason (of the document's class) and remark of an annulment: false
    // when the user declined or cancelled. apostrofes: the remark keeps its apostrophes.
    bool Pide_Anulacion(const QString& pregunta, bool apostrofes, QString& motivo, QString& observacion);
    // The list filled again under the form's condition, its columns defined again when a dialog
    // changed them.
    void Refresca_Lista();
    // The list's columns: number, date (and accounting date), client, seller, state (the SQL
    // that names it, ancho_estado wide), creation, the document of origin when the list shows it,
    // currency and total; by number.
    void Define_Columnas_Lista(const QString& estado, int ancho_estado);
    // The list's condition: the company and branch, the document's own (propia, " And ..."), the
    // ticked states, client and seller, and the date range whose last day counts whole.
    QString Condicion_Lista(const QString& propia) const;
    // The document's own buttons Factura, Anular and Listado (Alt I, X, D) with their captions;
    // the first two wait for a document whose state and rights open them.
    void Agrega_Opciones_Factura(const std::array<QString, 3>& titulos);
    // The series of the document's invoice, beside the state filters.
    QComboBox* Agrega_Serie(const QString& nombre);
    // The active invoicing series of the branch in a combo; the one last chosen in the branch
    // (setting "SERIE_" + branch) chosen, else the first.
    void Llena_Series(QComboBox* combo);
    // The invoice template of the branch's series (a till's series prints with the office's
    // edition of its template); empty after the message.
    static QString Formato_Factura_Serie(const QString& serie);
    // Whether the office may invoice in the series chosen in the combo: a till's series is refused
    // in the database's words, the focus on the combo.
    static bool Serie_De_Oficina(QComboBox* serie);
    // The shown document printed with that template to the preview, whatever its state.
    void Imprime_Documento(const QString& reporte, const QString& titulo);
    // Whether the list has rows to act on; otherwise the notice "No existen registros para " and
    // the action (in lower case) is shown.
    bool Hay_Registros(const QString& accion);
    // The row of the list whose number begins with numero is selected and shown.
    void Selecciona_Numero(const QString& numero);
    const Definicion& Def() const;
    // Where a document adds a filter of its own above the list (a series).
    QHBoxLayout* Capa_Filtros() const;
    QCheckBox* Casilla(const QString& nombre) const;
    // The settings section of the form (its caption as the frame gives it).
    QString Seccion() const;
    QString Literal_Numero() const;
    // The series of the company and branch as SQL literals.
    static QString Literal_Sucursal();

    void Llena_Combos() override;
    bool Graba() override { return true; }
    void Form_Unload() override;
    void Form_Resize() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye_Encabezado();
    void Construye_Pestanas();
    void Encabezado_Apilado(QGridLayout* g, QLabel* lblFECHA, QLabel* lblESTADO);
    void Cambio_Pestana();
    void Cliente_Change();
    void NIT_Change();
    void Vendedor_Change();
    void Descuento_Change();
    void Moneda_Click();
    void Condicion_Click();
    void Exportacion_Click();
    void Graba_Documento();
    void Despues_Grabar_Documento(int modo);
    struct Privado;
    std::unique_ptr<Privado> d;
};
