/*
 * Runs a modal pick list that can be shown repeatedly and returns its result through the value
 * stack. Each showing takes its arguments, fills the rows and restores the placement; accepting
 * pushes the chosen row's columns, and done then pushes the accepted flag on top. Elige_De_Lista
 * pops in the reverse order, flag first. cargada_ and cerrada_ keep the loading and the closing
 * work to once per showing.
 */
#include "frame/forms/FormaLista.h"

#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

void Tamano_Diseno(QWidget* lista) { lista->resize(Pixeles(6720), Pixeles(3195)); }

}  // namespace

FormaLista::FormaLista(const QString& nombre, const QString& titulo, QWidget* parent) : QDialog(parent)
{
    setObjectName(nombre);
    titulo_ = titulo;
    setWindowTitle(titulo);
    setSizeGripEnabled(true);
    Tamano_Diseno(this);

    Registros = new ListaRegistros(this);
    Registros->setObjectName(QStringLiteral("Registros"));
    Registros->setAccessibleName(QStringLiteral("Registros"));
    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(Botones, QStringLiteral("Aceptar"), QStringLiteral("Acepta&r"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"))
        ->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(Pixeles(60), Pixeles(60), Pixeles(60), Pixeles(60));
    columna->addWidget(Registros, 1);
    columna->addWidget(Botones, 0, Qt::AlignRight);

    mnuSearch = new MenuBusqueda(Registros, this);
    connect(Registros, &ListaRegistros::Click_Derecho, mnuSearch, &MenuBusqueda::Muestra);
    connect(Registros, &ListaRegistros::itemDoubleClicked, this, [this] { Botones_ButtonClick(QStringLiteral("Aceptar")); });
    // Header sections count from 0 and the list's columns from 1: a click on the first section
    // passes 1.
    connect(Registros->header(), &QHeaderView::sectionClicked, this, [this](int i) { Registros_ColumnClick(i + 1); });

    // Setting tecla to 0 consumes the key. F3 is taken only when a search criterion exists;
    // otherwise it passes on untouched.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (Es_Tecla_Menu(tecla, shift)) {
            tecla = 0;
            mnuSearch->Muestra(Registros->mapToGlobal(Registros->rect().center()));
            return;
        }
        if (Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); })) return;
        if (tecla == Tecla_F3 && !(shift & 1) && mnuSearch->Hay_Criterio()) {
            tecla = 0;
            mnuSearch->Busca(2, mnuSearch->Columna_Busqueda);
        }
    });
}

FormaLista::~FormaLista() = default;

void FormaLista::Asigna_Ayuda_Aceptar(const QString& ayuda) { Boton_Barra(Botones, QStringLiteral("Aceptar"))->setToolTip(ayuda); }

void FormaLista::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // done clears cargada_, so a new showing loads again, while a further show event of a list
    // still open changes nothing.
    if (cargada_) return;
    cargada_ = true;
    cerrada_ = false;
    Asigna_Imagenes(Botones, 24);
    Aceptado = false;
    // Runs before Llena, because the table and condition may depend on the arguments.
    Carga_Argumentos();
    Llena();
    // A list shown again starts from its design caption and size: a caption never saved before
    // (another argument) opens as a new window would.
    setWindowTitle(titulo_);
    Asigna_Titulo(this, Texto_Titulo());
    Tamano_Diseno(this);
    // Placement and widths are kept per caption, so both are restored after the caption is final;
    // the widths also need the columns Llena defined.
    Restaura_Posicion(this, false, true);
    Restaura_Columnas(this, Registros);
}

QString FormaLista::Condicion_Completa() const
{
    // Without a company the condition stands alone, so its leading "And " goes: " And ACTIVO = 1"
    // becomes "ACTIVO = 1". With one, it is appended as it is and needs its leading space.
    if (!Por_Empresa()) {
        const QString c = Condicion().trimmed();
        return c.startsWith(QLatin1String("And "), Qt::CaseInsensitive) ? c.mid(4) : c;
    }
    const QString empresa = Empresa_Actual();
    return QStringLiteral("CODIGO_EMPRESA = ") + Convierte_Texto_SQL(empresa) + Condicion();
}

void FormaLista::Llena()
{
    // Columnas_Lista must be set before the search menu reads it, and Orden_Lista before Relee
    // fills the rows.
    Define_Columnas();
    mnuSearch->Define_Columnas(Columnas_Lista);
    Define_Encabezados(Registros, 3);
    Orden_Lista = Orden_Inicial;
    Relee();
}

void FormaLista::Relee()
{
    QSignalBlocker bloqueo(Registros);
    Llena_Lista(Registros, Tabla(), Condicion_Completa(), mnuSearch->Columnas_Forma);
}

void FormaLista::Registros_ColumnClick(int columna)
{
    Orden_Lista = Cambia_Orden(Orden_Actual, columna);
    QSignalBlocker bloqueo(Registros);
    // Sorts through the list widget without calling Relee; an order ending in "Desc" sorts
    // descending.
    Registros->Ordena(columna, Orden_Lista.endsWith(QLatin1String("Desc")));
}

void FormaLista::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Cancelar")) {
        reject();
        return;
    }
    int indice = 0;
    bool encontrado = false;
    // Apila_Seleccion puts the row's return columns on the stack; when it returns false, Aceptado
    // stays false and the list either closes as cancelled or stays open with the message.
    if (!Apila_Seleccion(Registros, indice, Columnas_Retorno, encontrado)) {
        if (Cierra_Sin_Seleccion) {
            reject();
            return;
        }
        Muestra_Error(QStringLiteral("Se detectó que no existen registros para seleccionar"));
        return;
    }
    // Must be set before accept, which calls done, where the flag is pushed.
    Aceptado = true;
    accept();
}

void FormaLista::done(int resultado)
{
    // accept, reject and closing the window all end here; the guard pushes one flag per showing,
    // so the caller's pops match.
    if (!cerrada_) {
        cerrada_ = true;
        Guarda_Posicion(this);
        Guarda_Columnas(this, Registros);
        Apila_Valor(Aceptado);
    }
    QDialog::done(resultado);
    cargada_ = false;
}

QPointer<FormaLista>& Instancia_Lista(const char* clase)
{
    static QHash<QByteArray, QPointer<FormaLista>> listas;
    // A class seen for the first time gets a null pointer, and a destroyed list's pointer turns
    // null, so Lista_Unica creates the list in both cases.
    return listas[QByteArray(clase)];
}

QWidget* Padre_Listas() { return Forma_Principal ? Forma_Principal->Ventana() : nullptr; }

bool Elige_De_Lista(FormaLista& lista, QStringList& valores)
{
    valores.clear();
    Dialogos().Ejecuta_Modal(lista);
    // A cancelled choice leaves valores empty and pops nothing beyond the flag.
    if (!Desapila_Valor().toBool()) return false;
    // Each column number must end in a semicolon to be counted: "1;3;" gives two pops. The last
    // column comes off first, so prepending restores column order.
    const int total = static_cast<int>(lista.Columnas_Retorno.count(QLatin1Char(';')));
    for (int i = 0; i < total; ++i) valores.prepend(Desapila_Valor().toString());
    return true;
}
