#pragma once
// Pieces that the sales-document screens share, the central office's and the till's: the state
// and date filters above the list of documents, the totals in the document's, the client's and
// the dollar currency, and the small helpers their fields use (a control's remembered text, a
// percentage as shown).
#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class FormaCatalogo;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolBar;

// The button-shadow system colour, the background of the document's total.
constexpr qint64 Color_Sombra_Boton = 0x80000010;

// The text kept with a control: the stored value of a characteristic, the code shown when a
// list was opened, a mark.
QString Tag_Control(const QWidget* control);
void Asigna_Tag_Control(QWidget* control, const QString& valor);

// "###.###" without a trailing point: 12.000 shows 12, 12.500 shows 12.5, 0 shows nothing.
QString Texto_Porcentaje(const QString& valor);
// A quantity without the zeros after its point, nor the point of a whole number: "12.50000"
// shows 12.5, "12.00000" shows 12.
QString Cantidad_Sin_Ceros(const QString& valor);
// The stored values of a document's header as its labels show them: an ISO date (or a timestamp)
// in the user's format ("" for none), an amount with two decimals, a rate with seven ("" for none).
QString Fecha_Mostrada(const QString& iso);
QString Monto_Mostrado(const QString& valor);
QString Tasa_Mostrada(const QString& valor);
// The SELECT expressions of the first and the last day a document list shows at first: the
// invoicing work month (FA_PARAMETRO aliased P; the current one where unset) widened by its slack.
QString Inicio_Periodo_Trabajo();
QString Fin_Periodo_Trabajo();
// What the user may do with a stored document: the authoriser's and the operator's rights, and
// whether the login created it (creador, its creation user, compared without case).
struct Derechos_Documento {
    bool aut = false, ope = false, creador = false;
    // Changing, deleting and annulling: the authoriser's, or the operator's own documents.
    bool Dueno() const { return aut || (ope && creador); }
};
Derechos_Documento Lee_Derechos_Documento(const QString& creador);
// A percentage or an amount as a box shows it, as a number for arithmetic on the screen only.
double Numero_Mostrado(const QString& texto);
// A framed label that shows a value (an amount, a rate, a date of the audit).
QLabel* Nueva_Etiqueta_Valor(QWidget* padre, const QString& nombre, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);

// A combo box that remembers, as its tag, the code shown when the user opened its list: a choice
// made from the open list is the user's, one made by code or by the keyboard is not.
class ComboTag final : public QComboBox {
public:
    // largo_codigo: the code is the first characters of the item; 0: the text before ":".
    ComboTag(QWidget* padre, const QString& nombre, int largo_codigo);
    void showPopup() override;

private:
    int largo_;
};

// The entry of a stock reservation on a document's reservation tab, made on the page: the
// warehouse that delivers, its location (typed or chosen), the product of the document, the unit
// (upper case, 5 characters) and the quantity to reserve (right-aligned).
void Nuevos_Controles_Reserva(QWidget* pagina, QComboBox*& bodega, QComboBox*& ubica, QComboBox*& producto, QLineEdit*& um,
                              QLineEdit*& cantidad);

// A row of a document's child table that holds one row per document (its observation, its device
// discount code): written with the document's key (columns and SQL literals) and its own columns,
// replacing the stored one; or the document's rows deleted. False after the frame showed the error.
bool Graba_Fila_Documento(const QString& tabla, const QList<QPair<QString, QString>>& llave, const QStringList& columnas,
                          const QStringList& literales);
bool Borra_Filas_Documento(const QString& tabla, const QList<QPair<QString, QString>>& llave);

// Aceptar in delete mode on a document: without a number "No existe documento a eliminar!";
// otherwise the question naming the document (que: "el no. vale :") and its number, whose Yes
// deletes it for good. True on Yes.
bool Confirma_Eliminar_Documento(const QString& que, const QString& numero);

// After a document's save in modo (1 add, 2 delete, 3 modify): the form cleared and its list
// filled again under its condition with primera ticked (a saved document is in its state). A
// deletion shows the list's first document, in query mode when Eliminar is closed on it; an add or
// a change shows the saved document numero (pon_numero puts the number back on the form before and
// after it is read) and goes on as Modificar.
void Muestra_Documento_Grabado(FormaCatalogo& forma, int modo, const QString& numero, QCheckBox* primera,
                               const std::function<void()>& pon_numero);

// A characteristic of a stored document (its client, its currency, its discount device) changed
// while the document is modified (modo, the form's mode, is 3) is saved at once, after the
// question; outside modify mode it is taken at once (true). On Yes the query, when one is given,
// is opened again and its row applied (asigna; false when it finds no row), then the document is
// saved (acepta) and the answer is true, the save reporting its own failure.
bool Cambio_Sensitivo(int modo, const QString& consulta, const std::function<void()>& asigna,
                      const std::function<void()>& acepta);

// The document's total, under "TOTAL Documento :", at the foot of the frame with the accept bar
// at its right.
QLabel* Agrega_Pie_Total(QGroupBox* mantenimiento, QToolBar* botones);

// The state ticks of a document list with their settings, and the date range under them. A tick
// or a date changed by the user asks for the list again (Cambio); a date browsed in an open
// calendar does not until the calendar closes, nor anything changed while Suspende_Refresco is set.
class FiltrosDocumento final : public QWidget {
    Q_OBJECT
public:
    // A tick: its name, its caption, the state letters it lists, its setting and the setting's default.
    struct Filtro {
        QString nombre, titulo, letra, clave, omision;
    };
    FiltrosDocumento(QWidget* padre, std::vector<Filtro> filtros);
    ~FiltrosDocumento() override;

    // A list filtered by state only: the date range hidden, the caption of the ticks "lblFILTRO".
    void Solo_Estados();
    // The line of the ticks, where a form adds a filter of its own (a series).
    QHBoxLayout* Capa_Estados() const { return capa_estados_; }
    QCheckBox* Casilla(const QString& nombre) const;
    QCheckBox* Primera() const { return casillas_.empty() ? nullptr : casillas_.front(); }
    const std::vector<Filtro>& Filtros() const { return filtros_; }
    // The ticks from their settings and back.
    void Lee_Estados(const QString& seccion);
    void Guarda_Estados(const QString& seccion) const;
    // The letters of the ticked states for an "in(...)" of SQL, after the blank state: "' ', 'P'".
    QString Estados_SQL() const;
    // The document form laid out: its toolbar, these filters under it, the list, and under the list
    // the frame of the shown document (the user's list share applied); and the least size that
    // keeps all of it in sight.
    void Coloca_Forma(QWidget* forma, QToolBar* opciones, QWidget* lista, QWidget* marco);
    QSize Minimo_Forma(QToolBar* opciones, QWidget* marco) const;
    // The size a document form opens at: as the least, with the list showing Filas_Lista rows; the
    // work area bounds it.
    QSize Tamano_Forma(QToolBar* opciones, QWidget* marco) const;
    static constexpr int Filas_Lista = 8;
    // The date range widened to take fecha (a document just saved), without asking for the list.
    void Incluye_Fecha(const QDate& fecha);

    QLabel* lblFILTRO[3] = {nullptr, nullptr, nullptr};
    QDateEdit* FECHA_I = nullptr;
    QDateEdit* FECHA_F = nullptr;
    bool Suspende_Refresco = false;

Q_SIGNALS:
    void Cambio();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The list's height when it shows Filas_Lista rows; and the form's size with a list that tall.
    int Alto_Lista_Comoda() const;
    QSize Tamano_Con_Lista(QToolBar* opciones, QWidget* marco, int alto_lista) const;
    void Fecha_Change();
    std::vector<Filtro> filtros_;
    std::vector<QCheckBox*> casillas_;
    QHBoxLayout* capa_estados_ = nullptr;
};

// The totals of a document in three frames side by side: its own currency (with the rate to the
// base currency), the client's and the dollar's (with their reference rates and the factors from
// the document's currency). The database computes the document's amounts; the other two frames
// only multiply them by the factors read from the currencies' table.
class PanelMonedas final : public QWidget {
    Q_OBJECT
public:
    struct Textos {
        QString tabla_monedas;        // GN_MONEDA, PV_MONEDA
        QString conceptos[5];         // goods, product discount, client discount, subtotal, tax
        QString total_cliente, total_dolar;
        QString tips[5];              // rate, client reference, document to client, dollar reference, document to dollar
        QString tasa_cliente_vacia;   // what an empty document-to-client factor becomes before converting ("": stays)
        bool en_filas = false;        // the frames go on rows below one another where they do not fit side by side
    };
    PanelMonedas(QWidget* padre, Textos textos);
    ~PanelMonedas() override;

    // Every currency of the company in the three lists, the dollar chosen.
    void Llena_Monedas(const QString& dolar);
    // Every amount "0.00" (total too), and the dollar's reference rate read again.
    void Limpia(QLabel* total);
    // The client's and dollar's amounts from the document's (total: the document's total).
    void Calcula_totales(const QString& total);
    // The rate of the chosen currency to the base currency into tasa ("1" when not found).
    void Tasa_Click(QComboBox* moneda, QLabel* tasa);
    // The document's currency chosen: its rate and factors read, the amounts converted and the
    // frames that repeat the document's currency hidden. Returns the currency's code.
    QString Lee_Tasas(const QString& total);
    // The document's currency chosen by the user or by the form: Lee_Tasas; another currency
    // picked from the open list of a stored document is a change confirma decides on (false
    // brings the currency shown before back, with its rates).
    void Moneda_Click(const QString& total, const std::function<bool()>& confirma);
    // The code of a currency list's choice ("" when none).
    static QString Codigo(QComboBox* moneda);

    QGroupBox* marco[3] = {nullptr, nullptr, nullptr};
    QComboBox* CODIGO_MONEDA = nullptr;
    QComboBox* MON_CLIENTE = nullptr;
    QComboBox* MON_DOLAR = nullptr;
    QLabel* TASA_MONEDA_BASE = nullptr;
    QLabel* TASA_MC = nullptr;
    QLabel* TASA_CLIENTE = nullptr;
    QLabel* TASA_MD = nullptr;
    QLabel* TASA_DOLAR = nullptr;
    QLabel* PORCENTAJE_IVA[3] = {nullptr, nullptr, nullptr};
    // Goods, product discount, client discount, subtotal, tax, total: document (no total), client, dollar.
    QLabel* montos[3][6] = {};
    QWidget* Tip[5] = {};

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // The room the frames have across the work area, whatever they ask for themselves.
    int Ancho_Disponible() const;
    // The frames in sight on as few rows as the room allows.
    void Reparte();
    Textos textos_;
    std::vector<int> lugares_;
};

// The discounts of a document: the client's and the device's percentages, whose sum the document
// applies, and the device's identifier (typed by a card or fingerprint reader, never shown) with
// its state and the lines that tell how to use it.
class PanelDescuentos final : public QWidget {
    Q_OBJECT
public:
    // dispositivo_titulo: the caption over the device's data.
    PanelDescuentos(QWidget* padre, const QString& dispositivo_titulo);
    ~PanelDescuentos() override;

    // The three lines of a device: a card ("B", read as a barcode) or a fingerprint, its finger
    // (P, I, M, A, N) and hand (D right, else left).
    void Describe_Dispositivo(const QString& tipo, const QString& dedo, const QString& mano);
    // The identifier changed (a reader types it key by key): no state and no device percentage
    // until the query (the device's row by the identifier) finds it. Then, for a stored document
    // whose stored identifier (the box's tag) is another, cambia decides (false brings the stored
    // one back); otherwise aplica takes the row the query stands on.
    void Identificador_Change(const QString& consulta, const std::function<bool()>& cambia, const std::function<void()>& aplica);

    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QLineEdit* DESCUENTO_DISPOSITIVO = nullptr;
    QLineEdit* DESCUENTO_TRANSACCION = nullptr;
    QLineEdit* CODIGO_DESCUENTO = nullptr;
    QLabel* ESTADO_DISP = nullptr;
    QLabel* DESCRIPCION[3] = {nullptr, nullptr, nullptr};
};

// The payments of a document added up: the cash typed, the sums of cheques, cards, other payment
// types and goods taken back that the database keeps, the total paid and, in colour, how far it
// falls short of the document's total (red), exceeds it (blue) or meets it (white).
class IntegracionPagos final : public QGroupBox {
    Q_OBJECT
public:
    // devolucion: the caption of the goods-taken-back row.
    IntegracionPagos(QWidget* padre, const QString& devolucion);
    ~IntegracionPagos() override;

    // An empty cash box becomes "0.00"; the total paid and the difference with total_documento.
    void Totaliza(const QString& total_documento);

    QLineEdit* MONTO_EFECTIVO = nullptr;
    QLabel* MONTO_CHEQUE = nullptr;
    QLabel* MONTO_TC = nullptr;
    QLabel* MONTO_OTROS = nullptr;
    QLabel* MONTO_DEVOLUCION = nullptr;
    QLabel* TOTAL_PAGO = nullptr;
    QLabel* DIFERENCIA = nullptr;
};

// The invoice template of a series (of GN_SERIE at the central office, PV_SERIE at a store, given
// as tabla) of the company and the branch (an SQL literal); empty, after saying so, when the
// series has none or its template reads a table or column this database lacks (a central
// template copied to a store, or the reverse) and the report folder holds no edition of it for
// this program: the template named edicion + its name (the office's "FA_Factura_Tienda" prints a
// till's invoice from the centre's copy of it), with this program's formulas, which this
// database can read.
QString Formato_Serie_Documento(const QString& tabla, const QString& literal_sucursal, const QString& serie,
                                const QString& edicion = QString());
// The code of the series chosen in a combo of series ("" for none).
QString Codigo_Serie_Elegida(const QComboBox* serie);
// Before an invoice is made in the series chosen: a series numbered by hand (its number box
// shown) needs the number typed, else the box is emptied; then a series is needed. False after
// the message, the focus on the field concerned; codigo gets the series' code.
bool Valida_Serie_Factura(QLineEdit* numero, QComboBox* serie, QString& codigo);
// Whether quien ('C' the central office, 'V' a till) numbers series codigo of the branch, as the
// database's one rule answers it; its refusal is shown and the focus goes to the series otherwise.
bool Valida_Serie_Numera(QComboBox* serie, const QString& empresa, const QString& sucursal, const QString& codigo, QChar quien);
