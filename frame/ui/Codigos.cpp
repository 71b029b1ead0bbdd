#include "frame/ui/Codigos.h"

#include "frame/db/Literales.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/FormaPrincipal.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

class FiltroMayusculas final : public QObject {
public:
    FiltroMayusculas(QLineEdit* caja, bool selecciona) : QObject(caja), caja_(caja), selecciona_(selecciona) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != caja_) return false;
        if (evento->type() == QEvent::FocusIn && selecciona_) {
            // After the focus change has placed the cursor, or the selection would be undone.
            QTimer::singleShot(0, caja_, [c = caja_] { Selecciona_Texto(c); });
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->text().size() != 1 || k->text().at(0).unicode() < 32
                || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            QChar tecla = k->text().at(0);
            Convierte_Mayuscula(tecla, false);
            if (tecla == k->text().at(0)) return false;
            caja_->insert(QString(tecla));
            return true;
        }
        return false;
    }

private:
    QLineEdit* caja_;
    bool selecciona_;
};

}  // namespace

QString Codigo_Item(const QString& item)
{
    const qsizetype dos_puntos = item.indexOf(QLatin1Char(':'));
    return (dos_puntos < 0 ? item : item.left(dos_puntos)).trimmed();
}

int Busca_Codigo(const QComboBox* combo, const QString& codigo)
{
    const QString buscado = codigo.trimmed();
    if (buscado.isEmpty()) return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (Codigo_Item(combo->itemText(i)) == buscado) return i;
    return -1;
}

void Selecciona_Codigo(QComboBox* combo, const QString& codigo) { combo->setCurrentIndex(Busca_Codigo(combo, codigo)); }

QString Codigo_Celda(Grid* grid, int col, int fila) { return Extrae_Codigo_Celda(grid, col, fila).trimmed(); }

void Muestra_Codigo_Celda(Grid* grid, const QString& valor, int col, int fila)
{
    if (grid->Tipo(col, fila) != Celda_Combo) {
        grid->Asigna_Texto(col, fila, valor);
        return;
    }
    const QString codigo = valor.trimmed();
    const QStringList items = grid->Lista_Combo(col, fila);
    for (int i = 0; i < items.size() && !codigo.isEmpty(); ++i) {
        if (Codigo_Item(items.at(i)) == codigo) {
            grid->Selecciona_Item_Combo(col, fila, static_cast<int>(i));
            return;
        }
    }
    grid->Selecciona_Item_Combo(col, fila, -1);
    if (grid->Formato(col, fila).combo_editable) grid->Asigna_Texto(col, fila, codigo);
}

void Teclea_Mayusculas(QLineEdit* caja, bool selecciona_al_entrar)
{
    caja->installEventFilter(new FiltroMayusculas(caja, selecciona_al_entrar));
}

void Tecla_Mayuscula(int& tecla)
{
    if (tecla <= 0) return;
    QChar letra(tecla);
    Convierte_Mayuscula(letra, false);
    tecla = letra.unicode();
}

QString Empresa_Actual() { return Forma_Principal ? Forma_Principal->ID_EMPRESA() : QString(); }

QString Literal_Empresa() { return Convierte_Texto_SQL(Empresa_Actual()); }

QString Sucursal_Actual() { return Forma_Principal ? Forma_Principal->ID_SUCURSAL() : QString(); }

QString Punto_Venta_Actual() { return Forma_Principal ? Forma_Principal->ID_PUNTO_VENTA().trimmed() : QString(); }
