#include "frame/ui/Imagenes.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Sistema.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryFile>
#include <QWidget>

#include <vector>

namespace {

const QString Texto_Sin_Comas =
    QStringLiteral("Se detecto que en la lista de campos no venia comas para separarlos - PROGRAMACION");

// The temporary file of a shown picture is a child of its control, found again by this name.
const QString Nombre_Temporal = QStringLiteral("KVL_Imagen_Temporal");

// The key column numbers of "1,2,": each number is the text up to the next comma. Empty when a
// number is not a column number.
std::vector<int> Numeros_Columnas(QString lista)
{
    std::vector<int> numeros;
    for (int coma = lista.indexOf(QLatin1Char(',')); coma >= 0; coma = lista.indexOf(QLatin1Char(','))) {
        bool ok = false;
        const int n = lista.left(coma).trimmed().toInt(&ok);
        if (!ok || n < 1) return {};
        numeros.push_back(n);
        lista = lista.mid(coma + 1);
    }
    return numeros;
}

QString Texto_Programacion(const QString& tabla)
{
    return QStringLiteral("La lista de campos no corresponde con la tabla ") + tabla + QStringLiteral(" - PROGRAMACION");
}

// Only letters and digits of the stored type reach the file name.
QString Extension_Segura(const QString& tipo)
{
    QString extension;
    for (const QChar c : tipo)
        if (c.isLetterOrNumber()) extension += c;
    return extension;
}

void Vacia_Control(QLabel* control)
{
    if (!control) return;
    control->clear();
    control->setProperty("Tag", QString());
    control->resize(0, 0);
}

}  // namespace

Valor_Llave::Valor_Llave(const QVariant& valor) : valor_(valor) {}

Valor_Llave::Valor_Llave(const QString& texto) : valor_(texto) {}

Valor_Llave::Valor_Llave(const QWidget* control) : control_(control) {}

QVariant Valor_Llave::Valor() const
{
    if (!control_) return valor_;
    for (const char* propiedad : {"text", "currentText", "plainText"}) {
        const QVariant texto = control_->property(propiedad);
        if (texto.isValid()) return texto.toString();
    }
    return QString();
}

bool Guarda_Imagen(const QString& tabla, const QString& condicion, const QString& archivo,
                   const QString& columnas_llave, const Valores_Llave& valores_llave)
{
    if (!columnas_llave.contains(QLatin1Char(','))) {
        Muestra_Error(Texto_Sin_Comas);
        return false;
    }
    const std::vector<int> numeros = Numeros_Columnas(columnas_llave);
    bool lista_valida = !numeros.empty();
    for (const int n : numeros) lista_valida = lista_valida && valores_llave.contains(n);
    if (!lista_valida) {
        Muestra_Error(Texto_Programacion(tabla));
        return false;
    }

    // The file is read whole before anything changes: an unreadable file leaves the old picture.
    QFile entrada(archivo);
    QByteArray bytes;
    if (entrada.open(QIODevice::ReadOnly)) bytes = entrada.readAll();
    if (!entrada.isOpen() || entrada.error() != QFileDevice::NoError) {
        Muestra_Error(QStringLiteral("No se pudo leer el archivo de la imagen: ") + archivo);
        return false;
    }
    entrada.close();

    // The key columns are named by their place in the table; an empty query gives the names. The
    // caller's shared result set is kept as it was.
    const ResultadoBD anterior = Resultado_BD();
    Abre_Consulta(QStringLiteral("Select * From ") + tabla + QStringLiteral(" Where 1=2"));
    const int total_columnas = Resultado_BD().Total_Campos();
    QStringList columnas;
    for (const int n : numeros) columnas << Resultado_BD().Nombre_Campo(n).toUpper();
    Resultado_BD() = anterior;
    if (total_columnas == 0) return false;  // the failure has been shown
    for (const int n : numeros) {
        if (n > total_columnas) {
            Muestra_Error(Texto_Programacion(tabla));
            return false;
        }
    }

    QList<QVariant> valores;
    QStringList marcas;
    for (const int n : numeros) {
        valores << valores_llave.at(n).Valor();
        marcas << QStringLiteral("$%1").arg(valores.size());
    }
    valores << archivo.right(3).toUpper() << bytes;
    marcas << QStringLiteral("$%1").arg(valores.size() - 1) << QStringLiteral("$%1").arg(valores.size());
    const QString insercion = QStringLiteral("Insert Into ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
        + QStringLiteral(", TIPO_ARCHIVO, IMAGEN) Values (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');

    // The replacement is one step (a savepoint inside the caller's transaction), so a refused insert
    // never leaves the key without its old picture.
    Transaccion paso;
    if (!paso.Abierta()) return false;
    Agrega_SQL(QStringLiteral("Delete From ") + tabla);
    Agrega_SQL(QStringLiteral(" Where ") + condicion);
    if (!Ejecuta_SQL(QString()) || !Ejecuta_Parametros(insercion, valores)) return false;
    return paso.Confirma();
}

QString Carga_Imagen(const QString& tabla, const QString& condicion, QLabel* control, const QString& modo)
{
    Agrega_SQL(QStringLiteral("Select TIPO_ARCHIVO, IMAGEN"));
    Agrega_SQL(QStringLiteral("  From ") + tabla);
    Agrega_SQL(QStringLiteral(" Where ") + condicion);
    const bool hay_imagen = Abre_Consulta(QString());

    // The control's earlier file goes: each load writes a file of its own, so a picture cached by
    // its file name is never shown for another.
    QObject* propietario = control ? static_cast<QObject*>(control) : QCoreApplication::instance();
    if (control) delete control->findChild<QTemporaryFile*>(Nombre_Temporal, Qt::FindDirectChildrenOnly);
    if (!hay_imagen) {
        Vacia_Control(control);
        return {};
    }

    auto* salida = new QTemporaryFile(Lee_Dir_Windows() + QStringLiteral("KVL_XXXXXX.")
                                          + Extension_Segura(Formatea_Campo(1).trimmed()),
                                      propietario);
    salida->setObjectName(Nombre_Temporal);
    const QByteArray bytes = Resultado_BD().Bytes(2);
    if (!salida->open() || salida->write(bytes) != bytes.size() || !salida->flush()) {
        delete salida;
        Vacia_Control(control);
        return {};
    }
    salida->close();
    const QString ruta = salida->fileName();
    if (modo == QLatin1String("D") && control) {
        const QPixmap imagen(ruta);
        control->setPixmap(imagen);
        control->resize(imagen.size());
        control->setProperty("Tag", ruta);
    }
    return ruta;
}
