/*
 * Maintains the subcode types of IN_TIPO_SUBCODIGO, each with up to five levels made of a kind and
 * a value. Control runs downwards: the subcode type decides whether the level kinds are open, and
 * each kind decides whether its value box is. Both rules read Modo_Forma, so they are applied
 * again whenever the mode, the row or the cleared form changes. The levels are not in the list and
 * are read from the table for the row clicked. A value box shows its description beside it and
 * opens a pick list by double click or F4.
 */
#include "inventory/selTIPOSUBCODIGO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/Clasificacion.h"
#include "inventory/lisCOMPONENTE.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace {

// Sizes the arrays and the loops, but not the query in Lee_datos, which names the columns of the
// five levels one by one. A change here has to be matched there and in the table.
constexpr int Total_Niveles = 5;

}  // namespace

// The controls of the form. In the arrays, index k belongs to level k + 1, so NIVEL[0] is the box
// for column NIVEL1.
struct selTIPOSUBCODIGO::Privado {
    QLineEdit* codigo = nullptr;
    QComboBox* tipo = nullptr;
    QComboBox* genero = nullptr;
    std::array<QComboBox*, Total_Niveles> TPO_NIVEL{};
    std::array<QLineEdit*, Total_Niveles> NIVEL{};
    std::array<QLabel*, Total_Niveles> lblNIVEL{};
    std::array<QLabel*, Total_Niveles> desNIVEL{};
    std::array<QLabel*, Total_Niveles> CONLIS{};
};

selTIPOSUBCODIGO::selTIPOSUBCODIGO(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selTIPOSUBCODIGO"), QStringLiteral("Tipos de subcódigo de producto"), parent),
      d(std::make_unique<Privado>())
{
    Mantenimiento->resize(Pixeles(4220), Pixeles(5925));

    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_TIPO_SUBCODIGO"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_TIPO_SUBCODIGO"), QStringLiteral("Descripción :"), 80, true);

    auto [izquierda, derecha] = Agrega_Fila_Doble();
    Campos_En(izquierda);
    d->tipo = Agrega_Combo(
        QStringLiteral("TIPO_SUBCODIGO"), QStringLiteral("Tipo de subcódigos :"),
        {QStringLiteral("CO: Compuestos"), QStringLiteral("NO: No utiliza"), QStringLiteral("NS: Numero de serie")},
        true);
    Campos_En(derecha);
    // The last item, a single blank, is "no gender".
    d->genero = Agrega_Combo(QStringLiteral("GENERO"), QStringLiteral("Género :"),
                             {QStringLiteral("F: Femenino"), QStringLiteral("M: Masculino"),
                              QStringLiteral("U: Unisex"), QStringLiteral(" ")},
                             false);

    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    for (size_t k = 0; k < Total_Niveles; ++k) {
        const QString n = QString::number(k + 1);
        auto [tipo_nivel, valor_nivel] = Agrega_Fila_Doble(2, 3);
        Campos_En(tipo_nivel);
        // The first item is empty and means a level not in use; TIPO_SUBCODIGO_Click and Lee_datos
        // pick it by its index 0, so it has to stay first.
        d->TPO_NIVEL[k] = Agrega_Combo(
            QStringLiteral("TPO_NIVEL") + n, QStringLiteral("Nivel %1 :").arg(n),
            {QString(), QStringLiteral("C: Color"), QStringLiteral("L: Libre"), QStringLiteral("V: Valor")}, false);
        Campos_En(valor_nivel);
        QLineEdit* caja = Agrega_Texto(QStringLiteral("NIVEL") + n, QStringLiteral("Valor :"), 5, false);
        Teclea_Mayusculas(caja);
        caja->setAccessibleName(QStringLiteral("Valor del nivel ") + n);
        d->NIVEL[k] = caja;
        // The value type's description stands beside its code.
        valor_nivel->removeWidget(caja);
        auto* capa_valor = new QHBoxLayout;
        // The box and its description share the width one to three.
        capa_valor->addWidget(caja, 1);
        auto* des = new QLabel(Mantenimiento);
        des->setObjectName(QStringLiteral("desNIVEL") + n);
        des->setAccessibleName(QStringLiteral("Descripción del nivel ") + n);
        // A description holding characters such as "<b>" is shown as it stands, not taken as rich
        // text.
        des->setTextFormat(Qt::PlainText);
        des->setAutoFillBackground(true);
        // The label takes the background and text colours of an edit box, so it looks like a field
        // that cannot be typed in.
        QPalette paleta = des->palette();
        paleta.setColor(QPalette::Window, paleta.color(QPalette::Base));
        paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Text));
        des->setPalette(paleta);
        des->setFont(letra);
        capa_valor->addWidget(des, 3);
        valor_nivel->addLayout(capa_valor);
        d->desNIVEL[k] = des;
        // The caption is found by its name, "lbl" plus the field's name, so this must come after
        // the Agrega_Texto call that creates the field.
        d->lblNIVEL[k] = findChild<QLabel*>(QStringLiteral("lblNIVEL") + n);

        auto* imagen = new QLabel(Mantenimiento);
        imagen->setObjectName(QStringLiteral("CONLIS"));
        imagen->setAccessibleName(QStringLiteral("CONLIS(%1)").arg(k));
        imagen->setProperty("Index", static_cast<int>(k));
        imagen->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(12, 12));
        imagen->setFixedSize(12, 12);
        // Hidden until Habilita_Campos knows the mode and decides whether the list can be opened.
        imagen->hide();
        d->CONLIS[k] = imagen;
        // The caption stays clear of the picture.
        d->lblNIVEL[k]->setContentsMargins(0, 0, 14, 0);

        // These four widgets feed eventFilter: double clicks on any of them, F4 in the box, and
        // moves of the caption that the picture has to follow.
        for (QWidget* w : {static_cast<QWidget*>(caja), static_cast<QWidget*>(des),
                           static_cast<QWidget*>(d->lblNIVEL[k]), static_cast<QWidget*>(imagen)})
            w->installEventFilter(this);
        // TPO_NIVEL_Click counts levels from 1, while the arrays and CONLIS_DblClick count from 0.
        const int nivel = static_cast<int>(k) + 1;
        connect(d->TPO_NIVEL[k], &QComboBox::currentIndexChanged, this, [this, nivel] { TPO_NIVEL_Click(nivel); });
        // The description follows each change of the text: typing "AB" looks up "A" and then "AB".
        connect(caja, &QLineEdit::textChanged, this,
                [this, k] { d->desNIVEL[k]->setText(Dvalor(d->NIVEL[k]->text())); });
    }
    Campos_En(nullptr);
    Agrega_Estado(QStringLiteral("ESTADO_TIPO_SUBCODIGO"), QStringLiteral("Estado :"));

    // The list has no level columns: the levels are read per row (Lee_datos), and the state is
    // its fifth column.
    for (size_t k = 0; k < Total_Niveles; ++k) {
        const QString n = QString::number(k + 1);
        Asigna_Columna_Lista(QStringLiteral("TPO_NIVEL") + n, 0);
        Asigna_Columna_Lista(QStringLiteral("NIVEL") + n, 0);
    }
    Asigna_Columna_Lista(QStringLiteral("ESTADO_TIPO_SUBCODIGO"), 5);

    // Connected after the level controls exist, because the handler goes through all five of them.
    connect(d->tipo, &QComboBox::currentIndexChanged, this, [this] { TIPO_SUBCODIGO_Click(); });
}

// Defined here, where Privado is a complete type, as the unique_ptr needs in order to delete it.
selTIPOSUBCODIGO::~selTIPOSUBCODIGO() = default;

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void selTIPOSUBCODIGO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_TIPO_SUBCODIGO");
    Limpia_Columnas();
    // This shared definition has to supply exactly four columns, the gender last: the constructor
    // takes the state from column 5 and Registros_ItemClick reads the gender from column 4.
    Define_Columnas_Tipo_Subcodigo();
    Define_Columna(QStringLiteral("Case ESTADO_TIPO_SUBCODIGO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, QStringLiteral("C"), 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selTIPOSUBCODIGO::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    Alinea_Controles();
}

void selTIPOSUBCODIGO::Alinea_Controles()
{
    for (size_t k = 0; k < Total_Niveles; ++k) {
        Coloca_CONLIS(d->lblNIVEL[k], d->CONLIS[k]);
        // Raised so that the caption, a sibling widget, does not cover the picture.
        d->CONLIS[k]->raise();
    }
}

void selTIPOSUBCODIGO::Limpiar()
{
    FormaCatalogo::Limpiar();
    // Index 1 is "NO: No utiliza", so a cleared form starts with its levels empty and locked.
    d->tipo->setCurrentIndex(1);
    d->genero->setCurrentIndex(d->genero->count() - 1);
    // The levels follow the type even when it did not change.
    TIPO_SUBCODIGO_Click();
}

void selTIPOSUBCODIGO::Registros_ItemClick(ItemLista* item)
{
    // The base goes first: Lee_datos finds the row by the code in the code field.
    FormaCatalogo::Registros_ItemClick(item);
    if (Registros->Total_Filas() == 0 || !item) return;
    // The list shows a missing gender as "N/D": it is the blank item.
    if (ListaRegistros::Celda(item, 4) == QLatin1String("N/D")) d->genero->setCurrentIndex(d->genero->count() - 1);
    Lee_datos();
}

void selTIPOSUBCODIGO::Habilita_Campos()
{
    FormaCatalogo::Habilita_Campos();
    // The levels take their states from their rules, in the mode now in force.
    TIPO_SUBCODIGO_Click();
    // The pick list is offered in modes 1 and 3. Elsewhere the value boxes may not be changed, so
    // the picture is hidden.
    for (QLabel* imagen : d->CONLIS)
        imagen->setVisible(Modo_Forma == 1 || Modo_Forma == 3);
    Alinea_Controles();
}

// ---------------------------------------------------------------------------------------------
// Levels

void selTIPOSUBCODIGO::Lee_datos()
{
    // The pieces are gathered by Agrega_SQL and run together with the last condition, which
    // Abre_Consulta adds. If the query cannot be opened, the levels stay as they were.
    Agrega_SQL(QStringLiteral("Select TPO_NIVEL1"));
    Agrega_SQL(QStringLiteral("     , NIVEL1"));
    Agrega_SQL(QStringLiteral("     , TPO_NIVEL2"));
    Agrega_SQL(QStringLiteral("     , NIVEL2"));
    Agrega_SQL(QStringLiteral("     , TPO_NIVEL3"));
    Agrega_SQL(QStringLiteral("     , NIVEL3"));
    Agrega_SQL(QStringLiteral("     , TPO_NIVEL4"));
    Agrega_SQL(QStringLiteral("     , NIVEL4"));
    Agrega_SQL(QStringLiteral("     , TPO_NIVEL5"));
    Agrega_SQL(QStringLiteral("     , NIVEL5"));
    Agrega_SQL(QStringLiteral("  From IN_TIPO_SUBCODIGO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA        = ") + Literal_Empresa());
    if (!Abre_Consulta(QStringLiteral("   And CODIGO_TIPO_SUBCODIGO = ") + Convierte_Texto_SQL(d->codigo->text())))
        return;
    std::array<QString, Total_Niveles> tipos, valores;
    for (size_t k = 0; k < Total_Niveles; ++k) {
        // Kind and value come in pairs counted from 1: for level 3, k is 2, so the kind is field 5
        // and the value field 6.
        const int campo = static_cast<int>(k) * 2 + 1;
        tipos[k] = Resultado_BD().Texto(campo).trimmed();
        valores[k] = Resultado_BD().Texto(campo + 1).trimmed();
    }
    // Each kind's rule empties its value box: the values are shown only after all five kinds are set.
    for (size_t k = 0; k < Total_Niveles; ++k) {
        // Kept on the widget, because selecting the kind below may run TPO_NIVEL_Click, which
        // clears the box of a level that is not V.
        d->NIVEL[k]->setProperty("Tag", valores[k]);
        if (tipos[k].isEmpty())
            d->TPO_NIVEL[k]->setCurrentIndex(0);
        else
            Selecciona_Combo(d->TPO_NIVEL[k], tipos[k], true);
    }
    // The description is read again even when the code did not change: the company may have.
    for (size_t k = 0; k < Total_Niveles; ++k) {
        {
            // With the signal blocked, textChanged does not look the description up as well; the
            // one lookup is the call after this block.
            QSignalBlocker bloqueo(d->NIVEL[k]);
            d->NIVEL[k]->setText(d->NIVEL[k]->property("Tag").toString());
        }
        d->desNIVEL[k]->setText(Dvalor(d->NIVEL[k]->text()));
    }
}

// Applies the subcode type to the five levels. For CO the kinds keep their values and open unless
// the mode is 2; for any other type they return to the empty item and lock. TPO_NIVEL_Click then
// settles each value box.
void selTIPOSUBCODIGO::TIPO_SUBCODIGO_Click()
{
    const bool compuesto = Extrae_Codigo(d->tipo) == QLatin1String("CO");
    for (size_t k = 0; k < Total_Niveles; ++k) {
        if (compuesto) {
            d->TPO_NIVEL[k]->setEnabled(Modo_Forma != 2);
        } else {
            // Blocked so that the change of index does not run TPO_NIVEL_Click here and again a
            // few lines below.
            QSignalBlocker bloqueo(d->TPO_NIVEL[k]);
            d->TPO_NIVEL[k]->setCurrentIndex(0);
            d->TPO_NIVEL[k]->setEnabled(false);
        }
        TPO_NIVEL_Click(static_cast<int>(k) + 1);
    }
}

void selTIPOSUBCODIGO::TPO_NIVEL_Click(int nivel)
{
    if (nivel < 1 || nivel > Total_Niveles) return;
    const size_t k = static_cast<size_t>(nivel - 1);
    if (Extrae_Codigo(d->TPO_NIVEL[k]) != QLatin1String("V")) {
        // Clearing the box also empties the description beside it, through textChanged and Dvalor,
        // which answers an empty code without a query.
        d->NIVEL[k]->clear();
        d->NIVEL[k]->setEnabled(false);
    } else {
        d->NIVEL[k]->setEnabled(Modo_Forma != 2);
    }
}

QString selTIPOSUBCODIGO::Dvalor(const QString& codigo)
{
    if (codigo.isEmpty()) return {};
    return Obtiene_Valor(QStringLiteral("Select DESCRIPCION_TIPO_VALOR from IN_TIPO_VALOR Where CODIGO_EMPRESA = ") +
                         Literal_Empresa() + QStringLiteral(" And CODIGO_TIPO_VALOR = ") + Convierte_Texto_SQL(codigo));
}

void selTIPOSUBCODIGO::CONLIS_DblClick(int indice)
{
    if (indice < 0 || indice >= Total_Niveles) return;
    QLineEdit* caja = d->NIVEL[static_cast<size_t>(indice)];
    // Only a value level outside delete mode names a value type.
    if (!caja->isEnabled()) return;
    Intercambio intercambio;
    lisCOMPONENTE lista(this);
    QStringList valores;
    // Setting the text fires textChanged, which brings the description of the chosen code. A
    // cancelled list leaves the box as it was.
    if (Elige_De_Lista(lista, valores) && !valores.isEmpty()) caja->setText(valores.first().trimmed());
    // The pick list replaced the shared list columns and the order: the form takes them back.
    Form_Activate();
}

bool selTIPOSUBCODIGO::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // A caption moves when the layout changes, and its picture, which is not in the layout, has to
    // be placed again. Returning false lets the caption handle the event itself.
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        for (size_t k = 0; k < Total_Niveles; ++k) {
            if (objeto == d->lblNIVEL[k]) {
                Coloca_CONLIS(d->lblNIVEL[k], d->CONLIS[k]);
                d->CONLIS[k]->raise();
            }
        }
        return false;
    }
    for (size_t k = 0; k < Total_Niveles; ++k) {
        const int indice = static_cast<int>(k);
        if (tipo == QEvent::MouseButtonDblClick &&
            (objeto == d->NIVEL[k] || objeto == d->desNIVEL[k] || objeto == d->lblNIVEL[k] || objeto == d->CONLIS[k])) {
            CONLIS_DblClick(indice);
            // True ends the event here, so the double click does not also select text in the box.
            return true;
        }
        if (tipo == QEvent::KeyPress && objeto == d->NIVEL[k]) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Plain F4 opens the list; with a modifier key the event goes on to the base.
            if (Codigo_Tecla_Evento(tecla) == Tecla_F4 && Estado_Shift_Evento(tecla) == 0) {
                CONLIS_DblClick(indice);
                return true;
            }
        }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}
