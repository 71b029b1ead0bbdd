/*
 * Searches one column of a record list: a popup menu picks the column, a modal dialog asks for the
 * value and the operation, and a loop goes from match to match. The menu hands its criterion and
 * row by reference to Busca_Columna, which updates them, so a later search can resume after the
 * last match. Criterion and accept flag travel to and from the dialog as pushed values, so the
 * pushes on one side must mirror the pops on the other. A column number beyond the list's last
 * column copies the list to the clipboard instead.
 */
#include "frame/ui/Busqueda.h"

#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString Titulo_Busqueda = QStringLiteral("Búsqueda sobre columna.: ");
// Parts a criterion into value, operation and, for text columns only, the case flag: "Ana¬ 1¬ 0"
// looks for Ana within the contents, ignoring case.
const QString Separador_Criterio = QStringLiteral("¬");

// Columns go out in the order they have on screen, as logicalIndex maps each visual position to
// its column even after some were moved. Rows are joined by CR LF with none at the end: headings A
// and B over one row 1, 2 give A, tab, B, CR LF, 1, tab, 2. An empty list still copies its
// headings.
void Copia_Lista(ListaRegistros* lista)
{
    QHeaderView* h = lista->header();
    QStringList columnas;
    for (int v = 0; v < h->count(); ++v) columnas << lista->headerItem()->text(h->logicalIndex(v));
    QString texto = columnas.join(QLatin1Char('\t'));
    for (int r = 0; r < lista->Total_Filas(); ++r) {
        QStringList celdas;
        for (int v = 0; v < h->count(); ++v) celdas << lista->Texto(r, h->logicalIndex(v));
        texto += QStringLiteral("\r\n") + celdas.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(texto);
}

}  // namespace

// Parts count from 1, and one out of range comes back empty rather than failing. From "5¬ 2", part
// 2 is " 2" and part 3 is empty, which toInt then reads as 0, so a numeric criterion needs no case
// flag.
QString Separa_Texto(const QString& texto, int n, const QString& separador)
{
    const QStringList partes = texto.split(separador);
    return n >= 1 && n <= partes.size() ? partes[n - 1] : QString();
}

// Mode 0 asks for a new criterion, 1 edits the current one, and 2 searches again without asking.
// Both columna and fila count from 1; fila is the row to start from and is left at the place where
// the next search should begin.
void Busca_Columna(int modo, const std::vector<Columna_Lista>& columnas, ListaRegistros* lista, int columna,
                   QString& criterio, int& fila)
{
    // Must come before the range check below, which would drop the copy entry's number without
    // doing anything.
    if (columna > lista->columnCount()) {
        Copia_Lista(lista);
        return;
    }
    if (columna < 1 || columna > static_cast<int>(columnas.size())) return;
    const Columna_Lista& c = columnas[static_cast<size_t>(columna - 1)];
    const bool numerica = c.Tipo == QLatin1String("N");
    if (modo == 0) criterio.clear();
    if (modo == 0 || modo == 1) {
        Intercambio intercambio;
        // Pushed before the dialog exists because its constructor pops them, in reverse order:
        // numerica first, then the criterion.
        Apila_Valor(criterio);
        Apila_Valor(numerica);
        frmBusqueda dialogo(lista->window());
        dialogo.Prepara(c, numerica);
        Dialogos().Ejecuta_Modal(dialogo);
        // The flag is on top. A cancelled dialog pushes nothing else, so the criterion may be
        // popped only after a true flag; fila then stays as it was.
        if (!Desapila_Valor().toBool()) return;
        criterio = Desapila_Valor().toString();
        fila = 1;
    }
    lista->clearSelection();
    const QString valor = Separa_Texto(criterio, 1, Separador_Criterio);
    const int operacion = Separa_Texto(criterio, 2, Separador_Criterio).trimmed().toInt();
    const bool distingue = Separa_Texto(criterio, 3, Separador_Criterio).trimmed().toInt() != 0;
    // Runs at most twice: a second pass starts at row 1, and a miss from row 1 ends the search.
    for (;;) {
        const int inicio = std::max(1, fila);
        const int hallada = lista->Busca_Fila(inicio - 1, columna, valor, operacion, distingue, numerica);
        if (hallada >= 0) {
            const QModelIndex indice = lista->model()->index(hallada, 0);
            lista->scrollTo(indice);
            lista->setCurrentIndex(indice);
            lista->setFocus();
            // The row after the match, counted from 1: a match at index 4 is row 5, so fila
            // becomes 6 and the next search starts at index 5.
            fila = hallada + 2;
            return;
        }
        if (inicio == 1) {
            fila = 1;
            Muestra_Error(QStringLiteral("No se encontro ningún registro que coincida con los criterios de búsqueda"));
            return;
        }
        // Set before asking, so that even after a refusal the next search starts at the top.
        fila = 1;
        if (Muestra_Confirmacion(QStringLiteral("Se llego al final de los registros. Desea iniciar nuevamente la búsqueda? "),
                                 false) != Boton_Si) {
            lista->setFocus();
            return;
        }
    }
}

// The criterio field first holds the text received, then the one Buscar builds. The flag aceptado
// tells done whether to hand it back, and cerrado keeps done from pushing its results twice.
struct frmBusqueda::Privado {
    QLabel* lblTIPO = nullptr;
    QLabel* lblNOMBRE = nullptr;
    QGroupBox* tpoBUSCA_N = nullptr;
    QGroupBox* tpoBUSCA_C = nullptr;
    QRadioButton* N_Operacion[5] = {};
    QRadioButton* C_Operacion[2] = {};
    QCheckBox* C_Mayusculas = nullptr;
    QLineEdit* txtVALOR = nullptr;
    QToolBar* Botones = nullptr;
    bool numerica = false;
    bool aceptado = false;
    bool cerrado = false;
    QString criterio;
};

frmBusqueda::frmBusqueda(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("frmBusqueda"));
    setWindowTitle(Titulo_Busqueda);

    auto* Frmfisico = new QGroupBox(QStringLiteral("Información general"), this);
    Frmfisico->setObjectName(QStringLiteral("Frmfisico"));
    auto* TitTIPO = new QLabel(QStringLiteral("Tipo de dato "), Frmfisico);
    d->lblTIPO = new QLabel(Frmfisico);
    d->lblTIPO->setObjectName(QStringLiteral("lblTIPO"));
    TitTIPO->setBuddy(d->lblTIPO);
    auto* TitNOMBRE = new QLabel(QStringLiteral("Nombre físico "), Frmfisico);
    d->lblNOMBRE = new QLabel(Frmfisico);
    d->lblNOMBRE->setObjectName(QStringLiteral("lblNOMBRE"));
    TitNOMBRE->setVisible(false);
    d->lblNOMBRE->setVisible(false);
    auto* fisico = new QGridLayout(Frmfisico);
    fisico->addWidget(TitTIPO, 0, 0);
    fisico->addWidget(d->lblTIPO, 0, 1);
    fisico->addWidget(TitNOMBRE, 1, 0);
    fisico->addWidget(d->lblNOMBRE, 1, 1);

    d->tpoBUSCA_N = new QGroupBox(QStringLiteral("Operación a efectuar"), this);
    d->tpoBUSCA_N->setObjectName(QStringLiteral("tpoBUSCA_N"));
    auto* n = new QVBoxLayout(d->tpoBUSCA_N);
    // A caption's position here is the operation number stored in the criterion and passed to
    // Busca_Fila, so reordering the captions changes what a search does.
    const char* operaciones_n[] = {"Menor que ( < )", "Menor o igual que ( <= )", "Igual que ( = )",
                                   "Mayor o igual que ( >= )", "Mayor que ( > )"};
    for (int i = 0; i < 5; ++i) {
        d->N_Operacion[i] = new QRadioButton(QString::fromUtf8(operaciones_n[i]), d->tpoBUSCA_N);
        d->N_Operacion[i]->setObjectName(QStringLiteral("N_Operacion_%1").arg(i));
        n->addWidget(d->N_Operacion[i]);
    }
    d->N_Operacion[2]->setChecked(true);
    // Both operation groups start hidden; Prepara shows the one that suits the column's type.
    d->tpoBUSCA_N->setVisible(false);

    d->tpoBUSCA_C = new QGroupBox(QStringLiteral("Operación a efectuar"), this);
    d->tpoBUSCA_C->setObjectName(QStringLiteral("tpoBUSCA_C"));
    auto* c = new QVBoxLayout(d->tpoBUSCA_C);
    d->C_Operacion[0] = new QRadioButton(QStringLiteral("Igual que ( = )"), d->tpoBUSCA_C);
    d->C_Operacion[1] = new QRadioButton(QStringLiteral("Buscar en el contenido"), d->tpoBUSCA_C);
    for (int i = 0; i < 2; ++i) {
        d->C_Operacion[i]->setObjectName(QStringLiteral("C_Operacion_%1").arg(i));
        c->addWidget(d->C_Operacion[i]);
    }
    d->C_Operacion[1]->setChecked(true);
    d->C_Mayusculas = new QCheckBox(QStringLiteral("&Diferenciar mayúsculas de minúsculas"), d->tpoBUSCA_C);
    d->C_Mayusculas->setObjectName(QStringLiteral("C_Mayusculas"));
    c->addWidget(d->C_Mayusculas);
    d->tpoBUSCA_C->setVisible(false);

    auto* lblVALOR = new QLabel(QStringLiteral("Valor a buscar "), this);
    lblVALOR->setObjectName(QStringLiteral("lblVALOR"));
    d->txtVALOR = new QLineEdit(this);
    d->txtVALOR->setObjectName(QStringLiteral("txtVALOR"));
    lblVALOR->setBuddy(d->txtVALOR);

    d->Botones = new QToolBar(this);
    d->Botones->setObjectName(QStringLiteral("Botones"));
    QAction* buscar = Agrega_Boton(d->Botones, QStringLiteral("Buscar"), QStringLiteral("&Buscar"));
    buscar->setToolTip(QStringLiteral("Buscar en los registros la información ingresada"));
    Agrega_Separador(d->Botones, QStringLiteral("Sep1"));
    QAction* cancelar = Agrega_Boton(d->Botones, QStringLiteral("Cancelar"), QStringLiteral("&Cancelar"));
    cancelar->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    connect(buscar, &QAction::triggered, this, [this] { Buscar(); });
    connect(cancelar, &QAction::triggered, this, [this] { reject(); });

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(Frmfisico, 0, 0, 1, 2);
    rejilla->addWidget(d->tpoBUSCA_N, 1, 0, 1, 2);
    rejilla->addWidget(d->tpoBUSCA_C, 2, 0, 1, 2);
    rejilla->addWidget(lblVALOR, 3, 0);
    rejilla->addWidget(d->txtVALOR, 3, 1);
    rejilla->addWidget(d->Botones, 4, 0, 1, 2, Qt::AlignRight);

    // Loading: pictures, placement, and Enter acts as Buscar whatever the caller's mode (the dialog
    // modifies a criterion).
    Asigna_Imagenes(d->Botones, 24);
    Restaura_Posicion(this, false, true);
    Modo_Forma = 3;
    d->numerica = Desapila_Valor().toBool();
    d->criterio = Desapila_Valor().toString();
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        const QString alt = Traduce_Tecla_Alt(tecla, shift);
        if (Es_Enter(tecla, shift, this) || alt == QLatin1String("B")) {
            tecla = 0;
            Buscar();
        } else if (Es_Escape(tecla, shift) || alt == QLatin1String("C")) {
            tecla = 0;
            reject();
        }
    });
}

frmBusqueda::~frmBusqueda() = default;

// To be called once per dialog, before it runs: the column's title is appended to the window
// title, so a second call would append another.
void frmBusqueda::Prepara(const Columna_Lista& columna, bool numerica)
{
    d->numerica = numerica;
    if (numerica) {
        d->lblTIPO->setText(QStringLiteral("Numérico"));
        // A column with Largo 8 and Decimales 2 takes up to 8 + 2 + 1 = 11 characters.
        d->txtVALOR->setMaxLength(columna.Largo + columna.Decimales + 1);
        Configura_Numero(d->txtVALOR, Opciones_Numero{});
        d->tpoBUSCA_N->setVisible(true);
    } else {
        d->lblTIPO->setText(QStringLiteral("Alfanumérico"));
        d->tpoBUSCA_C->setVisible(true);
    }
    setWindowTitle(windowTitle() + columna.Titulo);
    d->lblNOMBRE->setText(columna.Campo);
    // With no criterion the buttons checked in the constructor stand; reading an empty one would
    // give operation 0 and check the first button instead.
    if (!d->criterio.isEmpty()) {
        d->txtVALOR->setText(Separa_Texto(d->criterio, 1, Separador_Criterio));
        const int operacion = Separa_Texto(d->criterio, 2, Separador_Criterio).trimmed().toInt();
        // The range check keeps a stored number from indexing past the button array; the default
        // then stays checked.
        if (numerica && operacion >= 0 && operacion < 5) d->N_Operacion[operacion]->setChecked(true);
        if (!numerica && operacion >= 0 && operacion < 2) d->C_Operacion[operacion]->setChecked(true);
        if (!numerica) d->C_Mayusculas->setChecked(Separa_Texto(d->criterio, 3, Separador_Criterio).trimmed().toInt() != 0);
    }
}

void frmBusqueda::Buscar()
{
    int operacion = 0;
    if (d->numerica) {
        for (int i = 0; i < 5; ++i)
            if (d->N_Operacion[i]->isChecked()) operacion = i;
    } else {
        operacion = d->C_Operacion[0]->isChecked() ? 0 : 1;
    }
    // The value 100 with "Mayor que" gives "100¬ 4"; the text Ana, sought in the contents with
    // case respected, gives "Ana¬ 1¬ 1".
    d->criterio = d->txtVALOR->text() + Separador_Criterio + QLatin1Char(' ') + QString::number(operacion);
    if (!d->numerica) d->criterio += Separador_Criterio + QLatin1Char(' ') + (d->C_Mayusculas->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
    // Must precede accept, which calls done, where the flag is read.
    d->aceptado = true;
    accept();
}

// Accepting and rejecting both end here, so the caller finds a flag to pop either way. The
// criterion goes below the flag, and only when accepted.
void frmBusqueda::done(int resultado)
{
    if (!d->cerrado) {
        d->cerrado = true;
        Guarda_Posicion(this);
        if (d->aceptado) Apila_Valor(d->criterio);
        Apila_Valor(d->aceptado);
    }
    QDialog::done(resultado);
}

MenuBusqueda::MenuBusqueda(ListaRegistros* lista, QWidget* forma)
    : QMenu(QStringLiteral("Búsqueda"), forma), lista_(lista)
{
    setObjectName(QStringLiteral("mnuSearch"));
    // Column entries are inserted before this separator, which marks their place even while
    // hidden.
    Separador0 = addSeparator();
    Separador0->setObjectName(QStringLiteral("Separador0"));
    Next_search = addAction(QStringLiteral("&Encontrar siguiente"));
    Next_search->setObjectName(QStringLiteral("Next_search"));
    Next_search->setShortcut(QKeySequence(Qt::Key_F3));
    // Keeps F3 from acting across the whole window, as the default shortcut context would.
    Next_search->setShortcutContext(Qt::WidgetShortcut);
    Edit_search = addAction(QStringLiteral("&Modificar criterios de busqueda"));
    Edit_search->setObjectName(QStringLiteral("Edit_search"));
    addSeparator()->setObjectName(QStringLiteral("Separador1"));
    addAction(QStringLiteral("Regresar"))->setObjectName(QStringLiteral("exit_popup"));
    Separador0->setVisible(false);
    Next_search->setVisible(false);
    Edit_search->setVisible(false);
    connect(Next_search, &QAction::triggered, this, [this] { Busca(2, Columna_Busqueda); });
    connect(Edit_search, &QAction::triggered, this, [this] { Busca(1, Columna_Busqueda); });
}

// Replaces every entry in nuevas_, the copy entry included, so Agrega_Copiar must be called after
// this. Busca looks columns up in Columnas_Forma, which is not filled here and must keep the same
// order.
void MenuBusqueda::Define_Columnas(const std::vector<Columna_Lista>& columnas)
{
    for (QAction* a : nuevas_) {
        removeAction(a);
        // Deferred, so that an entry whose own signal led here is not destroyed while still
        // emitting.
        a->deleteLater();
    }
    nuevas_.clear();
    for (size_t i = 0; i < columnas.size(); ++i) {
        auto* a = new QAction(QStringLiteral("Buscar en.: ") + columnas[i].Titulo, this);
        a->setObjectName(QStringLiteral("New_search_%1").arg(i + 1));
        insertAction(Separador0, a);
        nuevas_ << a;
    }
    for (int i = 0; i < nuevas_.size(); ++i)
        connect(nuevas_[i], &QAction::triggered, this, [this, i] { Busca(0, i + 1); });
}

void MenuBusqueda::Agrega_Copiar()
{
    auto* separador = new QAction(this);
    separador->setSeparator(true);
    separador->setObjectName(QStringLiteral("New_search_%1").arg(nuevas_.size() + 1));
    insertAction(Separador0, separador);
    nuevas_ << separador;
    auto* copiar = new QAction(QStringLiteral("Copiar registros a memoria (Clipboard)"), this);
    copiar->setObjectName(QStringLiteral("New_search_%1").arg(nuevas_.size() + 1));
    insertAction(Separador0, copiar);
    nuevas_ << copiar;
    // With three columns the separator takes number 4 and this entry 5, which exceeds the list's 3
    // columns and so makes Busca_Columna copy. That holds while the menu names at most one column
    // fewer than the list has.
    const int indice = static_cast<int>(nuevas_.size());
    connect(copiar, &QAction::triggered, this, [this, indice] { Busca(0, indice); });
}

// Repeating or editing a search is offered only once there is a criterion, checked anew at each
// opening. The call returns at once, without waiting for a choice.
void MenuBusqueda::Muestra(const QPoint& donde)
{
    const bool hay = Hay_Criterio();
    Separador0->setVisible(hay);
    Next_search->setVisible(hay);
    Edit_search->setVisible(hay);
    popup(donde);
}

void MenuBusqueda::Busca(int modo, int columna)
{
    if (modo == 0) Columna_Busqueda = columna;
    Busca_Columna(modo, Columnas_Forma, lista_, Columna_Busqueda, Criterio_Busqueda, Fila_Busqueda);
    // Emitted after a match, a miss, a cancelled dialog or a copy alike, so a receiver cannot take
    // it as a sign that a row was found.
    Q_EMIT Busqueda_Hecha();
}
