/*
 * Lists finished invoices of a date range and currency with their sum. The constructor only builds
 * and connects the widgets; the first showEvent runs Form_Load, which sets the filters, defines
 * the columns and fills the list. Later changes of a date or of the currency go through
 * Filtro_Change to Llena_Valores, which uses one condition from Cond_Sel for both rows and total.
 * The column definitions are shared by the whole program, so they are checked before each refill
 * caused by a filter.
 */
#include "pos/cash/lisFACTURA_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The blanks keep room for the two date pickers laid over the text. Coloca_Fechas measures this
// text up to "Del" and "Al", so a change of the blanks before "Del" must be made there too.
const QString Texto_Filtro = QStringLiteral("           Del                                                  Al                                        ");

}  // namespace

lisFACTURA_PV::lisFACTURA_PV(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lisFACTURA_PV"));
    setWindowTitle(QStringLiteral("Ventas por rango de fechas"));
    resize(Pixeles(6780), Pixeles(4140));

    // The two pickers sit on the date band, under its "Del" and "Al".
    lblFILTRO = new QLabel(Texto_Filtro, this);
    lblFILTRO->setObjectName(QStringLiteral("lblFILTRO"));
    lblFILTRO->setFrameShape(QFrame::Panel);
    lblFILTRO->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The pickers are children of the label and belong to no layout, so Coloca_Fechas has to place
    // them by hand.
    FECHA_I = Nueva_Fecha(lblFILTRO, QStringLiteral("FECHA_I"), false);
    FECHA_I->setAccessibleName(QStringLiteral("Del"));
    FECHA_F = Nueva_Fecha(lblFILTRO, QStringLiteral("FECHA_F"), false);
    FECHA_F->setAccessibleName(QStringLiteral("Al"));
    lblFILTRO->setMinimumHeight(FECHA_I->sizeHint().height() + Pixeles(90));

    MONEDA = new QComboBox(this);
    MONEDA->setObjectName(QStringLiteral("MONEDA"));
    lblMONEDA = Nueva_Etiqueta(this, QStringLiteral("lblMONEDA"), QStringLiteral("  Moneda"), MONEDA);

    Registros = new ListaRegistros(this);
    Registros->setObjectName(QStringLiteral("Registros"));
    Registros->setAccessibleName(QStringLiteral("Registros"));

    TOTAL = new QLabel(this);
    TOTAL->setObjectName(QStringLiteral("TOTAL"));
    TOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande(QStringLiteral("Tahoma"), 18);
    grande.setBold(true);
    TOTAL->setFont(grande);
    TOTAL->setMinimumWidth(Pixeles(3000));
    lblTOTAL = Nueva_Etiqueta(this, QStringLiteral("lblTOTAL"), QStringLiteral("TOTAL Ventas :"), TOTAL);
    TOTAL->setAccessibleName(lblTOTAL->text());

    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"))
        ->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(Pixeles(60), Pixeles(60), Pixeles(60), Pixeles(60));
    columna->addWidget(lblFILTRO);
    auto* fila_moneda = new QHBoxLayout;
    fila_moneda->addWidget(lblMONEDA);
    fila_moneda->addWidget(MONEDA, 1);
    columna->addLayout(fila_moneda);
    columna->addWidget(Registros, 1);
    auto* pie = new QHBoxLayout;
    auto* total = new QVBoxLayout;
    total->addWidget(lblTOTAL);
    total->addWidget(TOTAL);
    pie->addLayout(total);
    pie->addStretch(1);
    pie->addWidget(Botones, 0, Qt::AlignBottom);
    columna->addLayout(pie);

    mnuSearch = new MenuBusqueda(Registros, this);
    mnuSearch->setObjectName(QStringLiteral("mnuSearch"));
    connect(Registros, &ListaRegistros::Click_Derecho, mnuSearch, &MenuBusqueda::Muestra);
    // Header sections count from 0 and the list's columns from 1, hence the added 1.
    connect(Registros->header(), &QHeaderView::sectionClicked, this, [this](int i) { Registros_ColumnClick(i + 1); });

    connect(FECHA_I, &QDateEdit::dateChanged, this, [this] { Filtro_Change(); });
    connect(FECHA_F, &QDateEdit::dateChanged, this, [this] { Filtro_Change(); });
    // An impossible date has a signal of its own, which must refresh the list too. The cast relies
    // on Nueva_Fecha creating CajaFecha boxes, as nothing checks it at run time.
    for (QDateEdit* fecha : {FECHA_I, FECHA_F})
        connect(static_cast<CajaFecha*>(fecha), &CajaFecha::Fecha_Imposible_Cambiada, this, [this] { Filtro_Change(); });
    // activated is sent only when the user picks an entry, so choosing the base currency from code
    // does not refill the list.
    connect(MONEDA, &QComboBox::activated, this, [this] { Filtro_Change(); });

    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (Es_Tecla_Menu(tecla, shift)) {
            tecla = 0;
            mnuSearch->Muestra(Registros->mapToGlobal(Registros->rect().center()));
            return;
        }
        if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("L") || Es_Escape(tecla, shift)) {
            tecla = 0;
            Botones_ButtonClick(QStringLiteral("Cancelar"));
            return;
        }
        // F3 repeats the last search, and is left alone while there is no criterion to repeat.
        if (tecla == Tecla_F3 && !(shift & 1) && mnuSearch->Hay_Criterio()) {
            tecla = 0;
            mnuSearch->Busca(2, mnuSearch->Columna_Busqueda);
        }
    });
}

lisFACTURA_PV::~lisFACTURA_PV() = default;

// Qt calls this at every showing. The pickers are placed each time, while cargada_ lets the
// loading and the activation hooks happen once.
void lisFACTURA_PV::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Coloca_Fechas();
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
    // The first callback brings this list's column definitions back when the shared ones are no
    // longer its own. The second drops them by setting the shared count to 0.
    Sigue_Activacion(
        this,
        [this] {
            if (!Compara_Columnas(Registros)) Datos_Lista();
        },
        [] { Total_Columnas = 0; });
}

// The order matters: Define_frm sets the filters and columns that Llena_Valores reads, and the
// saved column layout is restored last, on a list that already has its headings.
void lisFACTURA_PV::Form_Load()
{
    Asigna_Imagenes(Botones, 24);
    lblFILTRO->setText(Texto_Filtro + QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"));
    // The band's least width follows its whole text.
    Coloca_Fechas();
    Define_frm();
    Llena_Valores();
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, false, true);
    Restaura_Columnas(this, Registros);
}

void lisFACTURA_PV::Define_frm()
{
    // Set while the window is still hidden: these changes fill nothing.
    const QString hoy = Obtiene_Valor(QStringLiteral("Select LOCALTIMESTAMP::date"));
    // Both ends start at the database's current day, not the workstation's, so the first list
    // covers that day alone.
    Asigna_Fecha(FECHA_I, hoy);
    Asigna_Fecha(FECHA_F, hoy);
    {
        const QSignalBlocker bloqueo(MONEDA);
        MONEDA->clear();
        Agrega_SQL(QStringLiteral("Select CODIGO_MONEDA"));
        Agrega_SQL(QStringLiteral("     , DESCRIPCION_MONEDA"));
        Agrega_SQL(QStringLiteral("  From PV_MONEDA"));
        // Agrega_SQL gathers the pieces of a statement and the reading call adds the last one and
        // runs it. No other query may come between them, or the pieces would mix.
        for (const QStringList& f : Lee_Filas(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()))
            MONEDA->addItem(f.value(0) + QStringLiteral(": ") + f.value(1));
        Agrega_SQL(QStringLiteral("Select MONEDA_BASE"));
        Agrega_SQL(QStringLiteral("  From PV_PARAMETRO"));
        Selecciona_Combo(MONEDA, Obtiene_Valor(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()), true);
    }
    Datos_Lista();
    // Datos_Lista must have run by now, since it fills the Columnas_Lista handed to the search
    // menu.
    mnuSearch->Define_Columnas(Columnas_Lista);
    Define_Encabezados(Registros, 3);
    Orden_Lista = QStringLiteral("1");
}

void lisFACTURA_PV::Datos_Lista()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C"), t = QStringLiteral("T"), n = QStringLiteral("N");
    Define_Columna(QStringLiteral("CODIGO_PUNTO_VENTA"), QStringLiteral("P.Vta"), 700, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_SERIE"), QStringLiteral("Serie"), 700, 0, c, 5, 0);
    Define_Columna(QStringLiteral("NUMERO_FACTURA"), QStringLiteral("Factura"), 1000, 1, n, 10, 0);
    Define_Columna(QStringLiteral("FECHA_FACTURA"), QStringLiteral("Fecha"), 1080, 0, t, 10, 0);
    Define_Columna(QStringLiteral("Rtrim(NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1200, 0, t, 10, 0);
    // The code is padded to 10 places so that, compared character by character, customer 7 comes
    // before customer 12.
    Define_Columna(QStringLiteral("lpad(CODIGO_CLIENTE::text, 10) || ': ' || NOMBRE_FACTURA"), QStringLiteral("Cliente"), 3050, 0, c, 86, 0);
    Define_Columna(QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, n, 15, 2);
}

// The end of the range carries the time 23:59:59, so invoices made during the last day count. From
// the 1st to the 3rd takes in one of the 3rd at 18:30. A start later than the end matches nothing.
QString lisFACTURA_PV::Cond_Sel() const
{
    // No branch nor point of sale: every till of the store is listed.
    return QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And FECHA_FACTURA between ") + Literal_Fecha(FECHA_I)
        + QStringLiteral(" And ") + Convierte_Texto_SQL(Texto_Fecha(FECHA_F) + QStringLiteral(" 23:59:59"), true, true)
        + QStringLiteral(" And ESTADO_FACTURA = 'F' And CODIGO_MONEDA  = ") + Convierte_Texto_SQL(Extrae_Codigo(MONEDA).trimmed());
}

void lisFACTURA_PV::Llena_Valores()
{
    // A date the calendar lacks stands for no period: nothing is listed until it is corrected.
    if (Fecha_Imposible(FECHA_I) || Fecha_Imposible(FECHA_F)) {
        Registros->Limpia();
        TOTAL->clear();
        return;
    }
    const QString condicion = Cond_Sel();
    {
        const QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, QStringLiteral("PV_FACTURA_ENC"), condicion, mnuSearch->Columnas_Forma);
    }
    // Summed as the system's money type, so that the total shows as money does.
    Agrega_SQL(QStringLiteral("Select Sum(MONTO_TOTAL)::numeric(19,4)"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
    // The same condition filters list and sum, so the total belongs to the rows shown. Sum over no
    // invoices gives null, not 0.
    TOTAL->setText(Obtiene_Valor(QStringLiteral(" Where ") + condicion));
}

void lisFACTURA_PV::Filtro_Change()
{
    // Filter changes on a window that is not visible run no query.
    if (!isVisible()) return;
    // The list's columns may belong to another window that was active since.
    if (!Compara_Columnas(Registros)) Datos_Lista();
    Llena_Valores();
}

void lisFACTURA_PV::Registros_ColumnClick(int columna)
{
    Orden_Lista = Cambia_Orden(Orden_Actual, columna);
    const QSignalBlocker bloqueo(Registros);
    // The direction is read from the end of the order text: "Desc" sorts downwards.
    Registros->Ordena(columna, Orden_Lista.endsWith(QLatin1String("Desc")));
}

void lisFACTURA_PV::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Cancelar")) Cierra_Forma(this);
}

void lisFACTURA_PV::Coloca_Fechas()
{
    const QFontMetrics m(lblFILTRO->font());
    // Centres the pickers in the band: a band of 30 pixels and a picker of 22 give a top of 4.
    const int y = (lblFILTRO->height() - FECHA_I->sizeHint().height()) / 2;
    const int ancho = FECHA_I->sizeHint().width() + Pixeles(300);
    FECHA_I->setGeometry(m.horizontalAdvance(QStringLiteral("           Del ")), y, ancho, FECHA_I->sizeHint().height());
    const int al = Texto_Filtro.indexOf(QLatin1String("Al"));
    // The prefix takes in "Al" and the blank after it. Should a font make the first picker reach
    // past that point, the second one moves right, so that the two never overlap.
    FECHA_F->setGeometry(std::max(m.horizontalAdvance(Texto_Filtro.left(al + 3)), FECHA_I->geometry().right() + Pixeles(600)), y, ancho,
                         FECHA_I->sizeHint().height());
    // The window is never made so narrow that the band hides its second date or its text.
    lblFILTRO->setMinimumWidth(std::max(FECHA_F->geometry().right() + Pixeles(60), lblFILTRO->sizeHint().width()));
}

void lisFACTURA_PV::closeEvent(QCloseEvent* evento)
{
    // A window closed before it was loaded has no layout to keep, and cerrada_ stops a second
    // close event from saving again.
    if (cargada_ && !cerrada_) {
        cerrada_ = true;
        Guarda_Posicion(this);
        Guarda_Columnas(this, Registros);
    }
    QWidget::closeEvent(evento);
}
