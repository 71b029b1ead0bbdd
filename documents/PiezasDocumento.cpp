/*
 * Gives the document forms their common parts: SQL writers and erasers for document rows, checks
 * made before invoicing, text formatters, and the panels for list filters, currency totals,
 * discounts and payment sums. Statements are gathered piece by piece with Agrega_SQL and run by
 * the next call that gets an empty text, so the pieces of one must not be mixed with another
 * query. The panels show and compute, while the form supplies what they can't know, such as the
 * document total or a confirmation, as arguments and callbacks. A value to be compared after a
 * change, such as the currency before a new choice, travels in the widget's Tag property. Refills
 * of the list are held back through Suspende_Refresco or blocked signals while code moves the
 * controls.
 */
#include "documents/PiezasDocumento.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaCatalogo.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Listas.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString Formato_Monto = QStringLiteral("###,###,###,###,##0.00");
const QString Formato_Tasa = QStringLiteral("###,##0.0000000");
}  // namespace

// Kept as a Qt dynamic property, so any widget can carry one without a class of its own. Reading
// accepts a null control and gives an empty text, the same answer as a control that never had a
// tag; writing needs a control.
QString Tag_Control(const QWidget* control) { return control ? control->property("Tag").toString() : QString(); }
void Asigna_Tag_Control(QWidget* control, const QString& valor) { control->setProperty("Tag", valor); }

// The shortest text of a percentage: "12.50" ends as "12.5", and a bare point left by the format
// goes too, so "10." ends as "10".
QString Texto_Porcentaje(const QString& valor)
{
    QString t = Formatea_Texto_Numero(valor.trimmed(), QStringLiteral("###.###"));
    // Zeros are cut only behind a decimal point; without this test "100" would shrink to "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

// Only the first ten characters are read, so a timestamp shows its date alone. An empty or
// unreadable value gives an empty text instead of an error.
QString Fecha_Mostrada(const QString& iso)
{
    const QDate fecha = QDate::fromString(iso.left(10), Qt::ISODate);
    return fecha.isValid() ? Formatea_Fecha_Usuario(fecha) : QString();
}

QString Monto_Mostrado(const QString& valor) { return Formatea_Texto_Numero(valor, QStringLiteral("###,###,###,###,##0.00")); }

// An empty rate stays empty, so that a missing rate is not shown as a number; Monto_Mostrado has
// no such exception.
QString Tasa_Mostrada(const QString& valor)
{
    return valor.trimmed().isEmpty() ? QString() : Formatea_Texto_Numero(valor, QStringLiteral("###,##0.0000000"));
}

namespace {
// SQL for the first day of the working month. The query it is put in must have a table with the
// alias P that holds these columns. A null year or month is replaced on its own by the server's
// current one.
const char* const Primero_Mes_Trabajo = "make_date(COALESCE(P.ANIO_TRABAJO, EXTRACT(YEAR FROM LOCALTIMESTAMP)::int), "
                                        "COALESCE(P.MES_TRABAJO, EXTRACT(MONTH FROM LOCALTIMESTAMP)::int), 1)";
}

// Taking an integer from a PostgreSQL date moves it by days: a HOLGURA_TRABAJO of 5 starts the
// period five days before the first of the month, and a null one starts it on the first.
QString Inicio_Periodo_Trabajo()
{
    return QLatin1String(Primero_Mes_Trabajo) + QStringLiteral(" - COALESCE(P.HOLGURA_TRABAJO, 0)");
}

// A month forward and a day back gives the last day of the month, whatever its length. Adding an
// interval turns the date into a timestamp, hence the cast back to date before whole days can be
// added.
QString Fin_Periodo_Trabajo()
{
    return QStringLiteral("(") + QLatin1String(Primero_Mes_Trabajo)
        + QStringLiteral(" + INTERVAL '1 month' - INTERVAL '1 day')::date + COALESCE(P.HOLGURA_TRABAJO, 0)");
}

// Reads the two access rights and whether the connected database user created the document. Names
// are compared without case or outer blanks, because the stored creator may differ from
// session_user in both.
Derechos_Documento Lee_Derechos_Documento(const QString& creador)
{
    Derechos_Documento d;
    d.aut = Valida_Acceso(QStringLiteral("AUT"));
    d.ope = Valida_Acceso(QStringLiteral("OPE"));
    d.creador = creador.trimmed().toUpper() == Obtiene_Valor(QStringLiteral("Select session_user")).trimmed().toUpper();
    return d;
}

// Undoes the display format: "1,234.50" gives 1234.5. Text that is no number gives 0, with no sign
// of the failure. Being a double, it serves the percentages here; converted and paid amounts use
// Decimal instead.
double Numero_Mostrado(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return t.toDouble();
}

QLabel* Nueva_Etiqueta_Valor(QWidget* padre, const QString& nombre, Qt::Alignment alineacion)
{
    auto* lbl = new QLabel(padre);
    lbl->setObjectName(nombre);
    lbl->setAlignment(alineacion);
    lbl->setFrameShape(QFrame::StyledPanel);
    lbl->setMinimumWidth(Pixeles(900));
    return lbl;
}

// largo_codigo is the fixed width of the code at the start of each item; with 0 the code is taken
// out by Codigo_Item instead.
ComboTag::ComboTag(QWidget* padre, const QString& nombre, int largo_codigo) : QComboBox(padre), largo_(largo_codigo)
{
    setObjectName(nombre);
}

// Remembers the code shown before the user can choose another, as afterwards the combo only knows
// the new one. With a width of 5, "USD  : ..." leaves "USD" in the tag; with nothing selected
// there is no code to keep. PanelMonedas::Moneda_Click reads the tag and empties it.
void ComboTag::showPopup()
{
    const QString texto = currentIndex() < 0 ? QString() : currentText();
    Asigna_Tag_Control(this, largo_ > 0 ? texto.left(largo_).trimmed() : Codigo_Item(texto));
    QComboBox::showPopup();
}

// Inserts the row, or updates it when its key is already stored. The key columns must be those of
// a unique constraint, or On Conflict fails; columnas needs at least one name, with literales in
// the same order and number. Values enter the statement as they come, so they must already be SQL
// literals. Key A = 1 and column B = 2 give Insert Into T (A, B) Values (1, 2) On Conflict (A) Do
// Update Set B = EXCLUDED.B.
bool Graba_Fila_Documento(const QString& tabla, const QList<QPair<QString, QString>>& llave, const QStringList& columnas,
                          const QStringList& literales)
{
    QStringList claves, valores, actualiza;
    for (const auto& [columna, literal] : llave) {
        claves << columna;
        valores << literal;
    }
    // EXCLUDED is the row that could not be inserted, so an update takes the same values as the
    // insert. Columns not listed keep what is stored.
    for (const QString& c : columnas) actualiza << c + QStringLiteral(" = EXCLUDED.") + c;
    Agrega_SQL(QStringLiteral("Insert Into ") + tabla + QStringLiteral(" (") + (claves + columnas).join(QStringLiteral(", ")) + QLatin1Char(')'));
    Agrega_SQL(QStringLiteral("Values (") + (valores + literales).join(QStringLiteral(", ")) + QLatin1Char(')'));
    Agrega_SQL(QStringLiteral("On Conflict (") + claves.join(QStringLiteral(", ")) + QStringLiteral(") Do Update Set ")
               + actualiza.join(QStringLiteral(", ")));
    return Ejecuta_SQL(QString());
}

// Without a number there is nothing to delete: the user is told and no question is asked. An
// answer other than Boton_Si counts as a refusal.
bool Confirma_Eliminar_Documento(const QString& que, const QString& numero)
{
    if (numero.trimmed().isEmpty()) {
        Muestra_Error(QStringLiteral("No existe documento a eliminar!"));
        return false;
    }
    return Muestra_Confirmacion(QStringLiteral("¿¿¿ Está seguro de eliminar ") + que + QLatin1Char(' ') + numero.trimmed()
                                    + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los "
                                                     "productos !!!"),
                                false)
        == Boton_Si;
}

// Brings the form back to the document just saved: clears it, refills the list under a fresh
// condition, selects the document's row and reads it. Mode 2 selects in its own way and stops
// after reading; the other modes find the row by numero and end with the document open for
// changes.
void Muestra_Documento_Grabado(FormaCatalogo& forma, int modo, const QString& numero, QCheckBox* primera,
                               const std::function<void()>& pon_numero)
{
    ListaRegistros* lista = forma.Registros;
    forma.Limpiar();
    if (!Compara_Columnas(lista)) forma.Datos_seleccion();
    // Ticked before Cond_seleccion is called, so that a condition built from the boxes takes it
    // into account. Its signal is blocked because the list is refilled just below anyway.
    if (primera && !primera->isChecked()) {
        const QSignalBlocker bloqueo(primera);
        primera->setChecked(true);
    }
    forma.Condicion_Forma = forma.Cond_seleccion();
    {
        const QSignalBlocker bloqueo(lista);
        Llena_Lista(lista, forma.Tabla_Forma, forma.Condicion_Forma, forma.mnuSearch->Columnas_Forma);
    }
    if (modo == 2) {
        {
            // The list's signals are held during the selection and the click is then called by
            // hand, so the record is read once, after the row is in place.
            const QSignalBlocker bloqueo(lista);
            Selecciona_Item(lista, QString(), 0, false, QStringLiteral("1"));
        }
        forma.Registros_ItemClick(lista->Seleccionado());
        // The state of the Eliminar button after the click decides whether Consulta_Registro is
        // still called. The bar must have that button, since the result of Boton_Barra is used
        // unchecked.
        if (!Boton_Barra(forma.Opciones, QStringLiteral("Eliminar"))->isEnabled()) forma.Consulta_Registro();
        return;
    }
    {
        const QSignalBlocker bloqueo(lista);
        Selecciona_Item(lista, numero, 0, true, QString());
    }
    // Read as a query; Modificar then opens it.
    forma.Modo_Forma = 4;
    // Called on both sides of the click, so the number is in place while the record is read and
    // again when Modificar is pressed, whatever the click did to the field.
    pon_numero();
    forma.Registros_ItemClick(lista->Seleccionado());
    pon_numero();
    forma.Opciones_ButtonClick(QStringLiteral("Modificar"));
}

// The first pair of the key opens the Where and the others add to it with And. The key must not be
// empty: with no Where the statement takes the whole table. As in Graba_Fila_Documento, the values
// must already be SQL literals.
bool Borra_Filas_Documento(const QString& tabla, const QList<QPair<QString, QString>>& llave)
{
    Agrega_SQL(QStringLiteral("Delete From ") + tabla);
    for (qsizetype i = 0; i < llave.size(); ++i)
        Agrega_SQL(QString(i == 0 ? " Where " : "   And ") + llave[i].first + QStringLiteral(" = ") + llave[i].second);
    return Ejecuta_SQL(QString());
}

// Guards a change that forces the document to be saved. Outside mode 3 it returns true at once and
// runs neither callback. In mode 3 false means the user declined or the query failed, and acepta
// has not run, so the caller can put the old value back.
bool Cambio_Sensitivo(int modo, const QString& consulta, const std::function<void()>& asigna,
                      const std::function<void()>& acepta)
{
    if (modo != 3) return true;
    if (Muestra_Confirmacion(QStringLiteral("El cambio que ha realizado en las características del documento requieren que grabe la "
                                            "información en éste momento. ESTA SEGURO DE PROCEDER CON EL CAMBIO?"),
                             false)
        != Boton_Si)
        return false;
    // With a query, asigna runs while its row is still the current result, and before acepta, so
    // that acepta finds the new values in place. Without one, asigna is not called.
    if (!consulta.isEmpty()) {
        Agrega_SQL(consulta);
        if (!Abre_Consulta(QString())) return false;
        if (asigna) asigna();
    }
    acepta();
    return true;
}

// Moves the buttons out of the group's layout into a footer to the right of the total. The group
// must already have a box layout holding the bar, since the cast is not checked. The label
// returned belongs to the group; the form keeps it up to date.
QLabel* Agrega_Pie_Total(QGroupBox* mantenimiento, QToolBar* botones)
{
    auto* marco = static_cast<QBoxLayout*>(mantenimiento->layout());
    marco->removeWidget(botones);
    auto* pie = new QHBoxLayout;
    auto* monto = new QLabel(QStringLiteral("0.00"), mantenimiento);
    monto->setObjectName(QStringLiteral("MONTO_TOTAL"));
    QFont grande = monto->font();
    grande.setPointSizeF(14);
    grande.setBold(true);
    monto->setFont(grande);
    monto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    monto->setMinimumWidth(Pixeles(2745));
    auto* total = new QVBoxLayout;
    total->setSpacing(0);
    total->addWidget(Nueva_Etiqueta(mantenimiento, QStringLiteral("lblMONTO_TOTAL"), QStringLiteral("TOTAL Documento :"), monto));
    total->addWidget(monto);
    pie->addLayout(total);
    pie->addStretch();
    pie->addWidget(botones, 0, Qt::AlignBottom);
    marco->addLayout(pie);
    return monto;
}

// ---------------------------------------------------------------------------------------------
// Filters

FiltrosDocumento::FiltrosDocumento(QWidget* padre, std::vector<Filtro> filtros) : QWidget(padre), filtros_(std::move(filtros))
{
    // Builds a row of state boxes above a row with the two dates. Cambio is the one signal through
    // which both ask the form to refill its list.
    setObjectName(QStringLiteral("Filtros"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);
    capa_estados_ = new QHBoxLayout;
    capa->addLayout(capa_estados_);
    lblFILTRO[0] = new QLabel(QStringLiteral("  Estados"), this);
    lblFILTRO[0]->setObjectName(QStringLiteral("lblFILTRO0"));
    capa_estados_->addWidget(lblFILTRO[0]);
    // casillas_ follows the order of filtros_, and the other methods pair them by index: a box
    // added or moved in one and not the other would read and save another filter's state.
    for (const Filtro& f : filtros_) {
        auto* casilla = new QCheckBox(f.titulo, this);
        casilla->setObjectName(f.nombre);
        capa_estados_->addWidget(casilla);
        casillas_.push_back(casilla);
        connect(casilla, &QCheckBox::toggled, this, [this, casilla] {
            // A box that is not in sight changes silently, so states set before the form is shown
            // cause no refill.
            if (!Suspende_Refresco && casilla->isVisible()) Q_EMIT Cambio();
        });
    }
    if (!casillas_.empty()) lblFILTRO[0]->setBuddy(casillas_.front());
    auto* fechas = new QHBoxLayout;
    capa->addLayout(fechas);
    FECHA_I = Nueva_Fecha(this, QStringLiteral("FECHA_I"), false);
    FECHA_F = Nueva_Fecha(this, QStringLiteral("FECHA_F"), false);
    lblFILTRO[1] = Nueva_Etiqueta(this, QStringLiteral("lblFILTRO1"), QStringLiteral("Del"), FECHA_I);
    lblFILTRO[2] = Nueva_Etiqueta(this, QStringLiteral("lblFILTRO2"), QStringLiteral("Al"), FECHA_F);
    fechas->addWidget(lblFILTRO[1]);
    fechas->addWidget(FECHA_I);
    fechas->addWidget(lblFILTRO[2]);
    fechas->addWidget(FECHA_F);
    fechas->addStretch();
    for (QDateEdit* fecha : {FECHA_I, FECHA_F}) {
        fecha->setCalendarPopup(true);
        connect(fecha, &QDateEdit::dateChanged, this, [this] { Fecha_Change(); });
        // Browsing the open calendar refills nothing; closing it refills once.
        fecha->calendarWidget()->window()->installEventFilter(this);
    }
}

FiltrosDocumento::~FiltrosDocumento() = default;

// For forms that filter by state alone. The hidden dates also fall silent, as Fecha_Change needs
// one of them visible. The caption's object name loses its index here, so code looking for it by
// name must use the new one.
void FiltrosDocumento::Solo_Estados()
{
    lblFILTRO[0]->setObjectName(QStringLiteral("lblFILTRO"));
    for (QWidget* w : {static_cast<QWidget*>(lblFILTRO[1]), static_cast<QWidget*>(lblFILTRO[2]), static_cast<QWidget*>(FECHA_I),
                       static_cast<QWidget*>(FECHA_F)})
        w->hide();
}

// Gives null when no filter has that name.
QCheckBox* FiltrosDocumento::Casilla(const QString& nombre) const
{
    for (QCheckBox* c : casillas_)
        if (c->objectName() == nombre) return c;
    return nullptr;
}

// The former value of Suspende_Refresco is put back instead of false, so a call made inside a
// longer suspension does not end it. No Cambio is sent for the boxes loaded; the caller refills.
void FiltrosDocumento::Lee_Estados(const QString& seccion)
{
    const bool antes = Suspende_Refresco;
    Suspende_Refresco = true;
    // A stored "0" or a text that is no number leaves the box clear, another number ticks it, and
    // omision is what counts when the setting was never saved.
    for (size_t i = 0; i < casillas_.size(); ++i)
        casillas_[i]->setChecked(Lee_Configuracion(seccion, filtros_[i].clave, filtros_[i].omision).trimmed().toInt() != 0);
    Suspende_Refresco = antes;
}

void FiltrosDocumento::Guarda_Estados(const QString& seccion) const
{
    for (size_t i = 0; i < casillas_.size(); ++i)
        Guarda_Configuracion(seccion, filtros_[i].clave, casillas_[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The inside of an SQL In list. The leading blank keeps it valid with no box ticked. One filter
// may cover several states, one per letter: a ticked box with the letters AP gives ' ', 'A', 'P'.
QString FiltrosDocumento::Estados_SQL() const
{
    QString estados = QStringLiteral("' '");
    for (size_t i = 0; i < casillas_.size(); ++i)
        if (casillas_[i]->isChecked())
            for (const QChar letra : filtros_[i].letra) estados += QStringLiteral(", '") + letra + QLatin1Char('\'');
    return estados;
}

// The smallest size at which the form is usable, with the list at its own minimum. The list is
// found by its name among the parent's children, so the panel must stand in the form; a missing
// list counts as Pixeles(900).
QSize FiltrosDocumento::Minimo_Forma(QToolBar* opciones, QWidget* marco) const
{
    const QWidget* lista = parentWidget()->findChild<QWidget*>(QStringLiteral("Registros"));
    return Tamano_Con_Lista(opciones, marco, std::max(Pixeles(900), lista ? lista->minimumSizeHint().height() : 0));
}

// The size to open with: the same sum as Minimo_Forma, but with room for Filas_Lista rows.
QSize FiltrosDocumento::Tamano_Forma(QToolBar* opciones, QWidget* marco) const
{
    return Tamano_Con_Lista(opciones, marco, std::max(Pixeles(900), Alto_Lista_Comoda()));
}

int FiltrosDocumento::Alto_Lista_Comoda() const
{
    const auto* lista = parentWidget()->findChild<ListaRegistros*>(QStringLiteral("Registros"));
    return lista ? std::max(lista->minimumSizeHint().height(), lista->Alto_Filas(Filas_Lista)) : 0;
}

// The width is the widest of three needs, while the heights add up. The Pixeles(120) in width are
// the two side margins of Pixeles(60) in Coloca_Forma, so a margin changed there must change here
// too.
QSize FiltrosDocumento::Tamano_Con_Lista(QToolBar* opciones, QWidget* marco, int alto_lista) const
{
    // The gaps Coloca_Forma leaves, and no more: a form that fits its work area does not scroll.
    const int ancho = std::max({Pixeles(30) + Ancho_Minimo_Barra(opciones), marco->minimumSizeHint().width() + Pixeles(120),
                                minimumSizeHint().width() + Pixeles(120)});
    const int barra = std::max(Pixeles(540), opciones->sizeHint().height());
    const int alto = barra + sizeHint().height() + alto_lista + marco->minimumSizeHint().height() + Pixeles(210);
    return {ancho, alto};
}

// Widens the range just enough to hold the date, moving one end at most; a date already inside
// changes nothing. No Cambio is sent, so the caller refills the list itself.
void FiltrosDocumento::Incluye_Fecha(const QDate& fecha)
{
    const bool suspendido = Suspende_Refresco;
    Suspende_Refresco = true;
    if (fecha < FECHA_I->date()) FECHA_I->setDate(fecha);
    else if (fecha > FECHA_F->date()) FECHA_F->setDate(fecha);
    Suspende_Refresco = suspendido;
}

// Stacks bar, filters, list and frame from top to bottom, and has to be called again whenever the
// form changes size.
void FiltrosDocumento::Coloca_Forma(QWidget* forma, QToolBar* opciones, QWidget* lista, QWidget* marco)
{
    Coloca_Barra(opciones, forma);
    const int x = Pixeles(60);
    const int ancho = forma->width() - Pixeles(120);
    int y = opciones->geometry().bottom() + Pixeles(60);
    const int alto_filtros = sizeHint().height();
    if (ancho > 0) setGeometry(x, y, ancho, alto_filtros);
    y += alto_filtros + Pixeles(30);
    // The frame takes what its fields need and the list the rest, unless the user's share says otherwise.
    const int libre = forma->height() - y - Pixeles(30);
    // The list's rows come before the frame's spare room: the frame grows only past them.
    const int comoda = std::max(lista->minimumSizeHint().height(), Alto_Lista_Comoda());
    // The frame gets what the list's comfortable rows leave, up to three fifths of the room and
    // never below its own minimum. With libre 1000, a gap of 4 and a minimum of 350: if comoda is
    // 300, min(600, 696) gives the frame 600 and the list 396; if comoda is 500, min(600, 496)
    // gives 496 and the list its 500.
    const int alto_marco = std::max(marco->minimumSizeHint().height(), std::min(libre * 3 / 5, libre - comoda - Pixeles(60)));
    const int alto_lista = std::max(Pixeles(700), libre - alto_marco - Pixeles(60));
    // A form not yet sized, or too small, gives no positive room: the list and the frame then keep
    // the places they had.
    if (ancho <= 0 || libre <= 0) return;
    lista->setGeometry(x, y, ancho, alto_lista);
    // Computed again from the list's height, because the list's floor of Pixeles(700) may have
    // taken part of the frame's share. With its own floor of Pixeles(600), the frame can run past
    // the lower edge of a very low form.
    marco->setGeometry(x, y + alto_lista + Pixeles(60), ancho, std::max(libre - alto_lista - Pixeles(60), Pixeles(600)));
    Ajusta_Proporcion(forma, QStringLiteral("V"));
}

// Shared by typed dates and the closing calendar. Nothing is sent while refills are suspended or
// when both dates are hidden.
void FiltrosDocumento::Fecha_Change()
{
    if (Suspende_Refresco) return;
    if (FECHA_I->isVisible() || FECHA_F->isVisible()) Q_EMIT Cambio();
}

// The calendar's window is shown when the user opens it and hidden when it closes. In between,
// dates passed over change the field without a refill; the closing sends one Cambio, even if the
// date ended as it was. The event is passed on, not consumed.
bool FiltrosDocumento::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if ((tipo == QEvent::Show || tipo == QEvent::Hide) && objeto->isWidgetType()) {
        for (QDateEdit* fecha : {FECHA_I, FECHA_F}) {
            if (objeto != fecha->calendarWidget()->window()) continue;
            Suspende_Refresco = tipo == QEvent::Show;
            if (tipo == QEvent::Hide) Fecha_Change();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------
// Totals in three currencies

PanelMonedas::PanelMonedas(QWidget* padre, Textos textos) : QWidget(padre), textos_(std::move(textos))
{
    // Three frames of the same build: document, client and dollar currency. The frame number m and
    // the row number k index the labels everywhere else in the class.
    setObjectName(QStringLiteral("Monedas"));
    // One row of frames; Reparte opens the others where the frames may go on rows.
    auto* filas = new QVBoxLayout(this);
    filas->setContentsMargins(0, 0, 0, 0);
    auto* fila = new QHBoxLayout;
    filas->addLayout(fila);
    static const char* const marcos[] = {"lblCODIGO_MONEDA", "lblMON_CLIENTE", "lblMON_DOLAR"};
    static const char* const titulos[] = {"Valores en moneda de documento :", "Valores en moneda de cliente :", "Valores en moneda dólar :"};
    // Position k means the same concept in the three rows, and Calcula_totales converts along it,
    // so the order must stay equal. The empty name is the document's total, which stands outside
    // the panel and arrives as an argument.
    static const char* const nombres[3][6] = {
        {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", ""},
        {"BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC"},
        {"BRUTO_MD", "DESC_MD_P", "DESC_MD_C", "NETO_MD", "IVA_MD", "TOTAL_MD"}};
    for (int m = 0; m < 3; ++m) {
        auto* grupo = new QGroupBox(QString::fromUtf8(titulos[m]), this);
        grupo->setObjectName(QLatin1String(marcos[m]));
        marco[m] = grupo;
        auto* g = new QGridLayout(grupo);
        g->setVerticalSpacing(0);
        g->setContentsMargins(4, 2, 4, 2);
        // The width 5 matches the padding Llena_Monedas gives the codes. Only the document's
        // currency can be chosen by hand; the other two are set by code.
        auto* combo = new ComboTag(grupo, QLatin1String(m == 0 ? "CODIGO_MONEDA" : m == 1 ? "MON_CLIENTE" : "MON_DOLAR"), 5);
        combo->setEnabled(m == 0);
        // The group's title is the combo's only caption.
        combo->setAccessibleName(grupo->title());
        g->addWidget(combo, 0, 0, 1, 2);
        int r = 1;
        // Adds one rate line and moves r on, so the amounts below start after however many rates
        // the frame has. The tip number picks both the text and the place in Tip.
        auto tasa = [&](const char* nombre, const char* titulo, int tip) {
            QLabel* valor = Nueva_Etiqueta_Valor(grupo, QLatin1String(nombre), Qt::AlignRight | Qt::AlignVCenter);
            QLabel* lbl = Nueva_Etiqueta(grupo, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(titulo), valor);
            if (QLatin1String(nombre) == QLatin1String("TASA_MONEDA_BASE")) lbl->setObjectName(QStringLiteral("lblTASA_MONEDA"));
            Tip[tip] = Nueva_Imagen_Tip(grupo, tip, textos_.tips[tip]);
            lbl->setContentsMargins(0, 0, 14, 0);
            // The layout moves the label after this, so its events are watched and eventFilter
            // places the tip image again; TipIndex tells it which one.
            lbl->installEventFilter(this);
            lbl->setProperty("TipIndex", tip);
            g->addWidget(lbl, r, 0);
            g->addWidget(valor, r, 1);
            ++r;
            return valor;
        };
        if (m == 0) {
            CODIGO_MONEDA = combo;
            TASA_MONEDA_BASE = tasa("TASA_MONEDA_BASE", "Tasa de cambio :", 0);
        } else if (m == 1) {
            MON_CLIENTE = combo;
            TASA_MC = tasa("TASA_MC", "Tasa Ref. :", 1);
            TASA_CLIENTE = tasa("TASA_CLIENTE", "Doc. <--> Cliente :", 2);
        } else {
            MON_DOLAR = combo;
            TASA_MD = tasa("TASA_MD", "Tasa Ref. :", 3);
            TASA_DOLAR = tasa("TASA_DOLAR", "Doc. <--> Dólar :", 4);
        }
        for (int k = 0; k < 6; ++k) {
            // The document frame has no total label, so montos[0][5] stays null and loops over
            // montos must allow for it.
            QLabel* valor = m == 0 && k == 5 ? nullptr : Nueva_Etiqueta_Valor(grupo, QLatin1String(nombres[m][k]), Qt::AlignRight | Qt::AlignVCenter);
            montos[m][k] = valor;
            if (!valor) continue;
            const QString concepto = k < 5 ? textos_.conceptos[k] : m == 1 ? textos_.total_cliente : textos_.total_dolar;
            QLabel* lbl = Nueva_Etiqueta(grupo, QStringLiteral("lbl") + QLatin1String(nombres[m][k]), concepto, valor);
            g->addWidget(lbl, r, 0);
            g->addWidget(valor, r, 1);
            if (k == 4) {
                PORCENTAJE_IVA[m] = new QLabel(QStringLiteral("___"), grupo);
                PORCENTAJE_IVA[m]->setObjectName(QStringLiteral("PORCENTAJE_IVA%1").arg(m));
                g->addWidget(PORCENTAJE_IVA[m], r, 2);
            }
            ++r;
        }
        g->setColumnStretch(1, 1);
        fila->addWidget(grupo);
    }
    // CODIGO_MONEDA is not connected here: its change goes through Moneda_Click, which needs the
    // total and a way to confirm that only the form has.
    connect(MON_CLIENTE, &QComboBox::currentIndexChanged, this, [this] { Tasa_Click(MON_CLIENTE, TASA_MC); });
    connect(MON_DOLAR, &QComboBox::currentIndexChanged, this, [this] { Tasa_Click(MON_DOLAR, TASA_MD); });
}

PanelMonedas::~PanelMonedas() = default;

QString PanelMonedas::Codigo(QComboBox* moneda)
{
    return moneda->currentIndex() < 0 ? QString() : Extrae_Codigo(moneda).trimmed();
}

// Reads the currencies once for the three combos. It leaves the document's and the client's
// without a choice, for the form to select.
void PanelMonedas::Llena_Monedas(const QString& dolar)
{
    const auto monedas = Lee_Filas(QStringLiteral("Select CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO From ") + textos_.tabla_monedas
                                   + QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" Order By CODIGO_MONEDA"));
    for (QComboBox* combo : {CODIGO_MONEDA, MON_CLIENTE, MON_DOLAR}) {
        // Without the block, emptying and filling the client and dollar combos would run
        // Tasa_Click, a query each time the index moved.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        for (const QStringList& f : monedas)
            combo->addItem(f.value(0).leftJustified(5, QLatin1Char(' '), true) + QStringLiteral(": ") + f.value(1) + QStringLiteral(" (")
                           + f.value(2) + QLatin1Char(')'));
        combo->setCurrentIndex(-1);
    }
    // Done outside the block, so that the change of index makes Tasa_Click read the dollar's rate,
    // which Lee_Tasas divides by.
    Selecciona_Codigo(MON_DOLAR, dolar);
}

// total is the form's label for the document total and may be null. Of the rates only the dollar's
// is read again; the others keep their text until Lee_Tasas.
void PanelMonedas::Limpia(QLabel* total)
{
    for (auto& columna : montos)
        for (QLabel* lbl : columna)
            if (lbl) lbl->setText(QStringLiteral("0.00"));
    if (total) total->setText(QStringLiteral("0.00"));
    Tasa_Click(MON_DOLAR, TASA_MD);
}

// Fills the client and dollar amounts from the document's, using the rates as shown. A rate that
// cannot be read counts as zero and gives zero amounts, which is why an empty client rate first
// takes the form's default, if there is one.
void PanelMonedas::Calcula_totales(const QString& total)
{
    if (TASA_CLIENTE->text().isEmpty() && !textos_.tasa_cliente_vacia.isEmpty()) TASA_CLIENTE->setText(textos_.tasa_cliente_vacia);
    // Exact products rounded half away from zero: through double, 0.78 x 7.75 would show 6.04.
    auto lee = [](const QString& texto) {
        Decimal d;
        return Lee_Decimal(QString(texto).remove(QLatin1Char(' ')), d) ? d : Decimal();
    };
    const Decimal cliente = lee(TASA_CLIENTE->text()), dolar = lee(TASA_DOLAR->text());
    // Each amount is converted and rounded alone, so converted lines need not add up to the
    // converted total: at a rate of 0.5, two lines of 0.01 become 0.01 each, while their total of
    // 0.02 becomes 0.01.
    for (int k = 0; k < 6; ++k) {
        const Decimal valor = lee(k == 5 ? total : montos[0][k]->text());
        montos[1][k]->setText(Formatea_Texto_Numero(Texto_Decimal(Redondea(Multiplica_Decimal(valor, cliente), 2)), Formato_Monto));
        montos[2][k]->setText(Formatea_Texto_Numero(Texto_Decimal(Redondea(Multiplica_Decimal(valor, dolar), 2)), Formato_Monto));
    }
}

// The rate starts at 1 and stays so when the currency has none stored or none is chosen. It must
// not be left empty, because Lee_Tasas uses this text as a divisor.
void PanelMonedas::Tasa_Click(QComboBox* moneda, QLabel* tasa)
{
    tasa->setText(Formatea_Texto_Numero(QStringLiteral("1"), Formato_Tasa));
    const QString valor = Obtiene_Valor(QStringLiteral("Select TASA_EQUIVALENTE_A_BASE From ") + textos_.tabla_monedas
                                        + QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_MONEDA = ")
                                        + Convierte_Texto_SQL(Codigo(moneda)));
    if (!valor.isEmpty()) tasa->setText(Formatea_Texto_Numero(valor, Formato_Tasa));
}

QString PanelMonedas::Lee_Tasas(const QString& total)
{
    // If the query gives nothing the base rate stays at this 1, and the client and dollar rates
    // keep their earlier texts, which Calcula_totales then uses.
    TASA_MONEDA_BASE->setText(Formatea_Texto_Numero(QStringLiteral("1"), Formato_Tasa));
    const QString codigo = Codigo(CODIGO_MONEDA);
    Agrega_SQL(QStringLiteral("Select TASA_EQUIVALENTE_A_BASE"));
    Agrega_SQL(QStringLiteral("     , CAST(TASA_EQUIVALENTE_A_BASE / ") + Convierte_Numero_SQL(TASA_MC->text()) + QStringLiteral(" AS numeric(13,7))"));
    Agrega_SQL(QStringLiteral("     , CAST(TASA_EQUIVALENTE_A_BASE / ") + Convierte_Numero_SQL(TASA_MD->text()) + QStringLiteral(" AS numeric(13,7))"));
    Agrega_SQL(QStringLiteral("  From ") + textos_.tabla_monedas);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_MONEDA  = ") + Convierte_Texto_SQL(codigo));
    if (Abre_Consulta(QString())) {
        const QString base = Resultado_BD().Texto(1), cliente = Resultado_BD().Texto(2), dolar = Resultado_BD().Texto(3);
        // A null rate is left empty instead of formatted, and this is the case in which
        // Calcula_totales puts the form's default for the client.
        auto tasa = [](const QString& t) { return t.isEmpty() ? QString() : Formatea_Texto_Numero(t, Formato_Tasa); };
        TASA_MONEDA_BASE->setText(tasa(base));
        TASA_CLIENTE->setText(tasa(cliente));
        TASA_DOLAR->setText(tasa(dolar));
    }
    Calcula_totales(total);
    // A frame in the document's own currency would repeat the same amounts, so it is hidden.
    // Reparte comes after, as it gives room only to frames not hidden.
    marco[1]->setVisible(Codigo(MON_CLIENTE) != codigo);
    marco[2]->setVisible(Codigo(MON_DOLAR) != codigo);
    Reparte();
    return codigo;
}

int PanelMonedas::Ancho_Disponible() const
{
    // The work area's width less what stands about the panel in its window and form, so that the
    // room does not follow the width the panel itself asks for.
    const QMdiSubWindow* ventana = nullptr;
    for (const QWidget* w = parentWidget(); w && !ventana; w = w->parentWidget()) ventana = qobject_cast<const QMdiSubWindow*>(w);
    const QWidget* forma = ventana ? Forma_Hija(ventana) : nullptr;
    // Outside an MDI area there is no wider room to measure, so the panel's present width is the
    // limit.
    if (!ventana || !ventana->mdiArea() || !forma) return width();
    // With an area of 1000, window borders of 10 and a form of 900 around a panel of 880, the
    // panel may take 1000 - 10 - 20 = 970.
    int libre = ventana->mdiArea()->contentsRect().width() - (ventana->width() - ventana->contentsRect().width()) - (forma->width() - width());
    if (auto* desplazable = qobject_cast<const QAbstractScrollArea*>(ventana->widget()); desplazable && desplazable->verticalScrollBar()->isVisible())
        libre -= desplazable->verticalScrollBar()->width();
    return libre;
}

void PanelMonedas::Reparte()
{
    if (!textos_.en_filas) return;
    // The frames in sight side by side while they fit the room; one that does not goes on a row
    // below, rather than widen the form past its window.
    auto* filas = static_cast<QVBoxLayout*>(layout());
    const int libre = Ancho_Disponible(), espacio = filas->spacing();
    int fila = 0, ocupado = 0;
    std::vector<int> lugares;
    // Works out the row of each frame before moving any. With 900 free, a spacing of 6 and three
    // frames of 300, the second reaches 606 and the third would reach 912, so the rows are 0, 0
    // and 1. A frame wider than the room still gets a row, as the first one there never wraps.
    for (QGroupBox* grupo : marco) {
        // isHidden tells a frame hidden on purpose from one whose window is not shown yet;
        // isVisible would count both as absent.
        const int ancho = grupo->isHidden() ? 0 : grupo->minimumSizeHint().width();
        if (ancho > 0 && ocupado > 0 && ocupado + espacio + ancho > libre) {
            ++fila;
            ocupado = 0;
        }
        lugares.push_back(fila);
        if (ancho > 0) ocupado += (ocupado > 0 ? espacio : 0) + ancho;
    }
    // Moving frames can resize the panel, and resizeEvent comes back here: stopping when the
    // places are the same ends that round.
    if (lugares == lugares_) return;
    lugares_ = lugares;
    while (filas->count() <= fila) filas->addLayout(new QHBoxLayout);
    // Each frame leaves the row it was in and is added again in order, which keeps document,
    // client, dollar from left to right. Rows no longer needed stay, empty, for the next time.
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < filas->count(); ++i) filas->itemAt(i)->layout()->removeWidget(marco[m]);
        static_cast<QHBoxLayout*>(filas->itemAt(lugares[m])->layout())->addWidget(marco[m]);
    }
    updateGeometry();
}

void PanelMonedas::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (isVisible()) Reparte();
}

// To be called when the document's currency changes. Rates and totals are computed first in any
// case; the question comes only if the user opened the list on another currency and the form is
// not in mode 1. The total is the document's, as text.
void PanelMonedas::Moneda_Click(const QString& total, const std::function<bool()>& confirma)
{
    const QString codigo = Lee_Tasas(total);
    // The code shown when the user opened the list; it is kept only until this choice is taken.
    const QString tag = Tag_Control(CODIGO_MONEDA);
    Asigna_Tag_Control(CODIGO_MONEDA, QString());
    if (codigo.isEmpty() || tag.isEmpty() || Modo_Forma_De(this) == 1 || tag == codigo) return;
    // A refusal selects the former code again. The tag is empty by now, so a further call caused
    // by that selection recomputes the amounts and asks nothing.
    if (!confirma()) Selecciona_Codigo(CODIGO_MONEDA, tag);
}

bool PanelMonedas::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // Tip images are not in the layout, so they have to follow their label whenever it moves or
    // changes size.
    if (tipo == QEvent::Move || tipo == QEvent::Resize)
        if (auto* lbl = qobject_cast<QLabel*>(objeto); lbl && lbl->property("TipIndex").isValid())
            Coloca_CONLIS(lbl, Tip[lbl->property("TipIndex").toInt()]);
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------
// Discounts

PanelDescuentos::PanelDescuentos(QWidget* padre, const QString& dispositivo_titulo) : QWidget(padre)
{
    setObjectName(QStringLiteral("Descuentos"));
    QWidget* w2 = this;
    auto* g2 = new QGridLayout(this);
    g2->setContentsMargins(0, 0, 0, 0);
    // The percentages are for reading only: they come from the client and the device, never from
    // the keyboard. Seven characters hold "100.000".
    auto porcentaje = [w2](const char* nombre) {
        auto* caja = new QLineEdit(QStringLiteral("0.000"), w2);
        caja->setObjectName(QLatin1String(nombre));
        caja->setAlignment(Qt::AlignRight);
        caja->setMaxLength(7);
        caja->setReadOnly(true);
        return caja;
    };
    DESCUENTO_CLIENTE = porcentaje("DESCUENTO_CLIENTE");
    DESCUENTO_DISPOSITIVO = porcentaje("DESCUENTO_DISPOSITIVO");
    DESCUENTO_TRANSACCION = porcentaje("DESCUENTO_TRANSACCION");
    CODIGO_DESCUENTO = new QLineEdit(w2);
    CODIGO_DESCUENTO->setObjectName(QStringLiteral("CODIGO_DESCUENTO"));
    // The identifier earns a discount, so it is not shown as it is entered.
    CODIGO_DESCUENTO->setEchoMode(QLineEdit::Password);
    Limita_Largo(CODIGO_DESCUENTO, 30);
    ESTADO_DISP = new QLabel(w2);
    ESTADO_DISP->setObjectName(QStringLiteral("ESTADO_DISP"));
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblDESCUENTO_CLIENTE"), QStringLiteral("% Del cliente :"), DESCUENTO_CLIENTE), 0, 0);
    g2->addWidget(DESCUENTO_CLIENTE, 1, 0);
    auto* signo0 = new QLabel(QStringLiteral("+"), w2);
    signo0->setObjectName(QStringLiteral("SIGNO0"));
    g2->addWidget(signo0, 1, 1);
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblDESCUENTO_DISPOSITIVO"), QStringLiteral("% Dispositivo :"), DESCUENTO_DISPOSITIVO),
                  0, 2);
    g2->addWidget(DESCUENTO_DISPOSITIVO, 1, 2);
    auto* signo1 = new QLabel(QStringLiteral("="), w2);
    signo1->setObjectName(QStringLiteral("SIGNO1"));
    g2->addWidget(signo1, 1, 3);
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblDESCUENTO_TRANSACCION"), QStringLiteral("% Aplicado en transacción :"),
                                 DESCUENTO_TRANSACCION),
                  0, 4);
    g2->addWidget(DESCUENTO_TRANSACCION, 1, 4);
    auto* dispositivo = new QLabel(dispositivo_titulo, w2);
    dispositivo->setObjectName(QStringLiteral("lblDISPOSITIVO"));
    g2->addWidget(dispositivo, 2, 0, 1, 5);
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblCODIGO_DESCUENTO"), QStringLiteral("Identificador del descuento :"), CODIGO_DESCUENTO),
                  3, 0, 1, 3);
    g2->addWidget(CODIGO_DESCUENTO, 4, 0, 1, 3);
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblESTADO_DISP"), QStringLiteral("Estado :"), ESTADO_DISP), 3, 4);
    g2->addWidget(ESTADO_DISP, 4, 4);
    for (int i = 0; i < 3; ++i) {
        DESCRIPCION[i] = new QLabel(w2);
        DESCRIPCION[i]->setObjectName(QStringLiteral("DESCRIPCION%1").arg(i));
        g2->addWidget(DESCRIPCION[i], 5 + i, 0, 1, 5);
    }
    g2->setColumnStretch(5, 1);
    // The transaction's discount is always the plain sum of the two: 5.000 and 2.500 give 7.500.
    // textChanged is used because it also fires for texts set by code, the way these boxes change.
    // Text set directly in DESCUENTO_TRANSACCION lasts only until one of them does.
    for (QLineEdit* caja : {DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO})
        connect(caja, &QLineEdit::textChanged, this, [this] {
            DESCUENTO_TRANSACCION->setText(Formatea_Texto_Numero(
                QString::number(Numero_Mostrado(DESCUENTO_CLIENTE->text()) + Numero_Mostrado(DESCUENTO_DISPOSITIVO->text()), 'f', 3),
                QStringLiteral("##0.000")));
        });
}

PanelDescuentos::~PanelDescuentos() = default;

// Tells the user how to identify the client. Type "B" is a card; any other type is taken as a
// fingerprint and adds a line with finger and hand. An unknown finger letter leaves its name
// blank, and a hand other than "D" reads as the left.
void PanelDescuentos::Describe_Dispositivo(const QString& tipo, const QString& dedo, const QString& mano)
{
    const bool tarjeta = tipo.trimmed() == QLatin1String("B");
    DESCRIPCION[0]->setText((tarjeta ? QStringLiteral("Tarjeta") : QStringLiteral("Huella dactilar")) + QStringLiteral(" de cliente especial"));
    DESCRIPCION[1]->setText(QStringLiteral("Utilice el lector de: ") + (tarjeta ? QStringLiteral("códigos de barras") : QStringLiteral("huellas digitales")));
    DESCRIPCION[2]->clear();
    if (tarjeta) return;
    static const std::pair<const char*, const char*> dedos[] = {{"P", "PULGAR"}, {"I", "INDICE"}, {"M", "MEDIO"}, {"A", "ANULAR"}, {"N", "MEÑIQUE"}};
    QString nombre;
    for (const auto& [letra, texto] : dedos)
        if (dedo.trimmed() == QLatin1String(letra)) nombre = QString::fromUtf8(texto);
    DESCRIPCION[2]->setText(QStringLiteral("Presione el dedo: ") + nombre + QStringLiteral(", de la mano: ")
                            + (mano.trimmed() == QLatin1String("D") ? QStringLiteral("DERECHA") : QStringLiteral("IZQUIERDA")));
}

// consulta looks for the identifier now in the box. State and device discount are cleared first,
// so one that is not found, or is still half typed, leaves no discount from the previous one.
void PanelDescuentos::Identificador_Change(const QString& consulta, const std::function<bool()>& cambia,
                                           const std::function<void()>& aplica)
{
    ESTADO_DISP->clear();
    ESTADO_DISP->setStyleSheet(QString());
    DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0.000"));
    if (!Existen_Registros(consulta)) return;
    const QString guardado = Tag_Control(CODIGO_DESCUENTO);
    // On a stored document a different identifier is a change to confirm: cambia decides, and when
    // it accepts, aplica is not called here, so cambia must do the whole work. A document in mode
    // 1, one without a saved identifier, or the same identifier goes straight to aplica.
    if (!guardado.isEmpty() && Modo_Forma_De(this) != 1 && CODIGO_DESCUENTO->text() != guardado) {
        // If the form calls this method at each change of text, putting the saved identifier back
        // enters it again, now with equal texts, and so reaches aplica.
        if (!cambia()) CODIGO_DESCUENTO->setText(guardado);
        return;
    }
    if (Abre_Consulta(consulta)) aplica();
}

// ---------------------------------------------------------------------------------------------
// Payments added up

namespace {
const QString Cero = QStringLiteral("0.00");

// An amount shown by the frame, thousands separators allowed; anything else counts as none.
Decimal Monto(const QString& texto)
{
    Decimal d;
    if (!Lee_Decimal(texto.trimmed(), d)) return Decimal();
    return d;
}
}  // namespace

// Cash is the one amount typed here; the others are labels that the owner of the frame fills
// before calling Totaliza. devolucion is the caption of the last line, which is why that line has
// a null title in the table below.
IntegracionPagos::IntegracionPagos(QWidget* padre, const QString& devolucion)
    : QGroupBox(QStringLiteral("Integración de pagos realizados"), padre)
{
    setObjectName(QStringLiteral("frmINTEGRACION"));
    auto* integracion = new QGridLayout(this);
    integracion->setVerticalSpacing(2);
    MONTO_EFECTIVO = new QLineEdit(Cero, this);
    MONTO_EFECTIVO->setObjectName(QStringLiteral("MONTO_EFECTIVO"));
    MONTO_EFECTIVO->setAlignment(Qt::AlignRight);
    Limita_Largo(MONTO_EFECTIVO, 15);
    auto monto = [this](const char* nombre) {
        auto* lbl = new QLabel(Cero, this);
        lbl->setObjectName(QLatin1String(nombre));
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return lbl;
    };
    MONTO_CHEQUE = monto("MONTO_CHEQUE");
    MONTO_TC = monto("MONTO_TC");
    MONTO_OTROS = monto("MONTO_OTROS");
    MONTO_DEVOLUCION = monto("MONTO_DEVOLUCION");
    TOTAL_PAGO = monto("TOTAL_PAGO");
    const std::pair<const char*, QWidget*> lineas[] = {
        {"Efectivo ", MONTO_EFECTIVO}, {"Cheques ", MONTO_CHEQUE}, {"Tarjetas Crédito ", MONTO_TC},
        {"Otros tipos pago ", MONTO_OTROS}, {nullptr, MONTO_DEVOLUCION},
    };
    int renglon = 0;
    for (const auto& [titulo, control] : lineas) {
        auto* etiqueta = new QLabel(titulo ? QString::fromUtf8(titulo) : devolucion, this);
        etiqueta->setBuddy(control);
        integracion->addWidget(etiqueta, renglon, 0);
        integracion->addWidget(control, renglon, 1);
        // The first line opens the sum, so the plus sign starts at the second.
        if (renglon > 0) integracion->addWidget(new QLabel(QStringLiteral("(+)"), this), renglon, 2);
        ++renglon;
    }
    auto* doble = new QFrame(this);
    doble->setFrameShape(QFrame::HLine);
    doble->setFrameShadow(QFrame::Sunken);
    doble->setLineWidth(2);
    integracion->addWidget(doble, renglon++, 0, 1, 3);
    // The totals are labels: their captions name them for whoever reads the window by caption.
    TOTAL_PAGO->setAccessibleName(QStringLiteral("Total pagado"));
    integracion->addWidget(new QLabel(QStringLiteral("Total pagado "), this), renglon, 0);
    integracion->addWidget(TOTAL_PAGO, renglon, 1);
    integracion->addWidget(new QLabel(QStringLiteral("(=)"), this), renglon++, 2);
    integracion->addWidget(new QLabel(QStringLiteral("Diferencia con total Documento :"), this), renglon++, 0, 1, 3);
    DIFERENCIA = monto("DIFERENCIA");
    DIFERENCIA->setAccessibleName(QStringLiteral("Diferencia con total Documento"));
    QFont grande(QStringLiteral("Tahoma"), 18);
    grande.setBold(true);
    DIFERENCIA->setFont(grande);
    // A label paints its Window colour only when told to fill its background. Totaliza later
    // changes the text colour alone, so the background set here stays.
    DIFERENCIA->setAutoFillBackground(true);
    QPalette paleta = DIFERENCIA->palette();
    paleta.setColor(QPalette::Window, Convierte_Color_Grid(Color_Sombra_Boton));
    paleta.setColor(QPalette::WindowText, Qt::white);
    DIFERENCIA->setPalette(paleta);
    auto* info = new QLabel(this);
    info->setObjectName(QStringLiteral("imgDIFERENCIA"));
    info->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    info->setToolTip(QStringLiteral("Los colores indican la diferencia en dinero entre la integración del pago y el total del "
                                    "documento: ROJO = Falta dinero; AZUL = Sobra dinero; BLANCO = No hay diferencia"));
    integracion->addWidget(DIFERENCIA, renglon, 0, 1, 2);
    integracion->addWidget(info, renglon, 2);
}

IntegracionPagos::~IntegracionPagos() = default;

void IntegracionPagos::Totaliza(const QString& total_documento)
{
    if (MONTO_EFECTIVO->text().isEmpty()) MONTO_EFECTIVO->setText(Cero);
    Decimal pagado;
    for (const QString& texto : {MONTO_EFECTIVO->text(), MONTO_CHEQUE->text(), MONTO_TC->text(), MONTO_OTROS->text(),
                                 MONTO_DEVOLUCION->text()})
        pagado += Monto(texto);
    TOTAL_PAGO->setText(Formatea_Texto_Numero(Texto_Decimal(pagado), Formato_Monto));
    Decimal diferencia = Monto(total_documento) - pagado;
    QColor color = Qt::white;
    // The colour is taken while the difference still has its sign; afterwards too much and too
    // little look alike.
    if (diferencia < Decimal()) color = QColor(0, 115, 255);
    else if (diferencia > Decimal()) color = QColor(255, 64, 69);
    // The colour tells the direction: the amount is shown without a sign.
    if (diferencia < Decimal()) diferencia = -diferencia;
    DIFERENCIA->setText(Formatea_Texto_Numero(Texto_Decimal(diferencia), Formato_Monto));
    QPalette paleta = DIFERENCIA->palette();
    paleta.setColor(QPalette::WindowText, color);
    DIFERENCIA->setPalette(paleta);
}

// The report format with which a series prints, or an empty text once the user has been told why
// there is none, so callers just stop on empty. literal_sucursal must already be an SQL literal,
// while serie is plain text.
QString Formato_Serie_Documento(const QString& tabla, const QString& literal_sucursal, const QString& serie, const QString& edicion)
{
    Agrega_SQL(QStringLiteral("Select FORMATO_FA"));
    Agrega_SQL(QStringLiteral("  From ") + tabla);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + literal_sucursal);
    Agrega_SQL(QStringLiteral("   And CODIGO_SERIE    = ") + Convierte_Texto_SQL(serie));
    const QString formato = Obtiene_Valor(QString()).trimmed();
    if (formato.isEmpty()) {
        Muestra_Error(QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que tenga "
                                     "formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE"));
        return {};
    }
    QString falta;
    // The test also fills falta with what the report reads and this database lacks, for the
    // message below.
    if (Falta_En_Base_Reporte(formato, falta)) {
        // The series is numbered and printed elsewhere (a till's, whose invoices come to the office
        // with the store's end of day): this program prints them from its own tables.
        const QString propio = edicion + formato;
        // Kept apart from falta so that the message names what the series' own format lacks, not
        // what the alternative does. The alternative is edicion put before the format's name: it
        // needs its .rpt file and a database with all it reads. An empty edicion means there is
        // none.
        QString falta_propia;
        if (!edicion.isEmpty() && QFileInfo::exists(Ruta_Reportes + propio + QStringLiteral(".rpt"))
            && !Falta_En_Base_Reporte(propio, falta_propia))
            return propio;
        Muestra_Error(QStringLiteral("El formato de facturación ") + formato + QStringLiteral(" de la serie ") + serie.trimmed()
                      + QStringLiteral(" lee ") + falta
                      + QStringLiteral(", que no existe en esta base de datos. ASIGNE A LA SERIE UN FORMATO DE ESTA BASE DE DATOS O "
                                       "UTILICE OTRA SERIE"));
        return {};
    }
    return formato;
}

QString Codigo_Serie_Elegida(const QComboBox* serie) { return serie->currentIndex() < 0 ? QString() : Codigo_Item(serie->currentText()); }

// Checks what the user entered before an invoice is generated, and puts the cursor on the field to
// correct. codigo is written only once the number has passed, so it has no meaning when the result
// is false.
bool Valida_Serie_Factura(QLineEdit* numero, QComboBox* serie, QString& codigo)
{
    // The box is shown for a series numbered by hand (hidden also while the window is not shown).
    if (!numero->isHidden()) {
        if (numero->text().trimmed().isEmpty()) {
            Muestra_Error(QStringLiteral("Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR "
                                         "INGRESE EL NUMERO DE FACTURA A GENERAR"));
            numero->setFocus();
            return false;
        }
    } else {
        // A number typed for an earlier, hand-numbered series must not go along with one that
        // numbers by itself.
        numero->clear();
    }
    codigo = Codigo_Serie_Elegida(serie);
    if (codigo.isEmpty()) {
        Muestra_Error(QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA."));
        serie->setFocus();
        return false;
    }
    return true;
}

// Asks the database whether the series may be used: kvl_serie_rechazo answers with the reason for
// refusing, or with nothing to accept. The reason is shown as it comes. A query that fails also
// gives false, so the series is not taken as accepted. The values go as parameters, so they need
// no quoting.
bool Valida_Serie_Numera(QComboBox* serie, const QString& empresa, const QString& sucursal, const QString& codigo, QChar quien)
{
    if (!Abre_Consulta_Parametros(QStringLiteral("Select kvl_serie_rechazo($1, $2, $3, $4)"),
                                  {empresa.trimmed(), sucursal.trimmed(), codigo.trimmed(), QString(quien)}))
        return false;
    // Copied out before the result is cleared, as the text is still needed for the message.
    const QString rechazo = Resultado_BD().Texto(1).trimmed();
    Resultado_BD().Limpia();
    if (rechazo.isEmpty()) return true;
    Muestra_Error(rechazo);
    serie->setFocus();
    return false;
}

// Works on the text without rounding or grouping, unlike Texto_Porcentaje, so decimals that count
// are kept: "12.5000" gives "12.5", "3.000" gives "3", and "100" stays whole.
QString Cantidad_Sin_Ceros(const QString& valor)
{
    QString t = valor.trimmed();
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

// Creates the five fields of a reservation and hands them back through the references, whose
// former values are lost. The page owns them, but they are in no layout yet: the caller places
// them, fills the lists and connects the signals. The object names are fixed, so a second set on
// the same page could not be told apart by name.
void Nuevos_Controles_Reserva(QWidget* pagina, QComboBox*& bodega, QComboBox*& ubica, QComboBox*& producto, QLineEdit*& um,
                              QLineEdit*& cantidad)
{
    bodega = new QComboBox(pagina);
    bodega->setObjectName(QStringLiteral("CODIGO_BODEGA"));
    ubica = new QComboBox(pagina);
    ubica->setObjectName(QStringLiteral("CODIGO_UBICA"));
    ubica->setEditable(true);
    producto = new QComboBox(pagina);
    producto->setObjectName(QStringLiteral("CODIGO_PRODUCTO"));
    um = new QLineEdit(pagina);
    um->setObjectName(QStringLiteral("CODIGO_UM"));
    Limita_Largo(um, 5);
    Teclea_Mayusculas(um, true);
    cantidad = new QLineEdit(pagina);
    cantidad->setObjectName(QStringLiteral("RESERVA_UM"));
    Limita_Largo(cantidad, 16);
    cantidad->setAlignment(Qt::AlignRight);
}
